/*
 * Plays sounds by file name, keeping each loaded sheet in a map and starting its first cue on the
 * music or the effects player.
 */
#include "platform/audio/SimpleAudio.h"

namespace audio {

void SimpleAudio::playMusic(const std::string& file, bool loop)
{
    _musicFile = file;
    _musicLoops = loop;
    rewindMusic();
}

void SimpleAudio::rewindMusic()
{
    stopMusic();
    if (!_musicFile.empty())
        _musicPlayback = start(_music, _musicFile, _musicLoops);
}

std::shared_ptr<const CueSheet> SimpleAudio::sheetOf(const std::string& file)
{
    auto& sheet = _sheets[file];
    // A failed load leaves a null entry, so the next use tries again.
    if (!sheet)
        sheet = CueSheet::load(file, "", 0);
    return sheet;
}

PlaybackId SimpleAudio::start(Player& player, const std::string& file, bool loop)
{
    const auto sheet = sheetOf(file);
    if (!sheet || sheet->cues.empty())
        return NoPlayback;
    return player.start(sheet, sheet->cues.front().id, loop ? Player::Looping::Always : Player::Looping::Never);
}

} // namespace audio
