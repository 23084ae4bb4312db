#pragma once

#include "tools/drive/Session.h"

#include <string>

namespace support {

/// A test process plays many games in a row, but the game's singletons last as long as the process. Gives the game
/// that is about to start on this folder what a process of its own would start with: call it before the game starts,
/// or before a game's model is used without one.
void startAsANewProcess(const std::string& writablePath);

/// Ends a game's life in a test as the end of its process would: what it has under way is delivered while its folder
/// is still there, and what would die with the process is let go. Call it before the game's session ends.
void endAsAProcess();

/// For a game's life in a test: `drive::Session(asANewProcess({.dataFolder = ...}))`.
drive::Session::Options asANewProcess(drive::Session::Options options);

} // namespace support
