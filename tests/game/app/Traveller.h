// A player who keeps going whatever happens, for tests that trouble the road.
#pragma once

#include "tools/drive/Session.h"

#include <filesystem>

/// One life of the game. Where a journey knows each next screen, this looks at what is there: it accepts every dialog
/// and presses again what led nowhere, and follows the tutorial's instructions. It throws when it gets stuck, and on a
/// miss.
class Traveller : public drive::Session {
public:
    explicit Traveller(const std::string& folder, const std::string& account = "");
    ~Traveller();

    void walkUntil(const std::function<bool()>& arrived);
    /// Until that scene or node shows.
    void walkTo(const std::string& path);
    /// Until the home has had its summary, and no popup is left.
    void walkHome();
    /// From the veteran's home through the first quest, until its result has been shown or refused.
    void winQuest();

    static bool sees(const std::string& path);
    /// How many dialogs it has accepted.
    int dialogs() const { return _dialogs; }

    /// The stored tables and the installed files are the server's.
    void expectConverged();

private:
    /// What the tutorial battle's last instruction asked for.
    enum class Lesson { Attack, Guard, Skill, Burst };

    void takeStep();
    void takeLesson();
    bool tap(const std::vector<engine::Node*>& found);
    void expectServersTables();

    int _dialogs = 0;
    Lesson _lesson = Lesson::Attack;
};
