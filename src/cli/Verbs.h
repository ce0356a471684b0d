#pragma once

// Each verb of the tockly command takes the arguments after its name and
// returns the process exit code: 0 done, 1 the folder, database or a
// calendar file failed, 2 bad arguments (nothing written).

#include <string>
#include <vector>

namespace tockly::cli {

using Arguments = std::vector<std::string>;

int RunLunar(const Arguments &args);
int RunInitDb(const Arguments &args);
int RunList(const Arguments &args);
int RunAdd(const Arguments &args);
int RunEdit(const Arguments &args);
int RunDone(const Arguments &args);
int RunDelete(const Arguments &args);
int RunDue(const Arguments &args);
int RunMissed(const Arguments &args);
int RunConfig(const Arguments &args);
int RunExport(const Arguments &args);
int RunImport(const Arguments &args);
int RunSync(const Arguments &args);  // built where Qt is (TOCKLY_SYNC_VERB)

}  // namespace tockly::cli
