#pragma once
// What the game asks of the page around it (app/web/cellmates-page.js): the options in the
// page's address, whether lasting storage could be mounted, copying saved files to it, and
// telling the page about the first frame, the end of a run and messages for the player.
#include <string>

#include "app/AppOptions.h"

namespace web {

/// Where the page mounted lasting storage, and the folder used when it could not.
inline constexpr const char* kLastingFolder = "/persist";
inline constexpr const char* kSessionFolder = "/session";
/// Where the page put the input script named by ?script=.
inline constexpr const char* kScriptPath = "/input/script.txt";

/// The options ?seed=N, ?autoplay=N and ?script=FILE mirror from the command line.
AppOptions ReadPageOptions();
/// Empty when the page mounted lasting storage; else why it could not.
std::string StorageProblem();
/// Asks the page to copy the files in kLastingFolder to lasting storage.
void RequestSync();
void ShowNotice(const std::string& text);
void FirstFrameShown();
/// The run ended (the autoplay's last claim, the script's end, a fatal error).
void RunEnded(int exitCode);

}  // namespace web
