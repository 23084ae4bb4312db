// SQLite writes each page of a commit to the store's log in two writes, the frame's head and then the page, each a
// call to the system that finds and fills the file's pages anew: a change of seven pages was fourteen of them, a sixth
// of its work. These gather a commit's frames and hand them to the file in one write, once its last page comes and
// before SQLite tells any reader of the commit, so that a commit is in the file as soon as it returns, as it was.
#pragma once

namespace server::api {

/// The name of the file system to open the store with; nullptr, for SQLite's own, when it could not be made.
const char* gatheringLog();

} // namespace server::api
