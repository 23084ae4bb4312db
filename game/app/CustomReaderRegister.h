#pragma once

namespace QVN {

class CustomReaderRegister {
public:
    /// Lets the layout loader make the game's own view classes. Doing it twice changes nothing.
    static void regist();
};

} // namespace QVN
