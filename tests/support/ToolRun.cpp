/*
 * Starts a program without a shell and waits for it. An optional standard input reaches it through
 * in.txt, and its output and errors go to out.txt and err.txt in the test's folder. It returns the
 * exit code and both texts read back from those files.
 */
#include "support/ToolRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace tockly::test {

ToolRun RunTool(const TempProgramFolder &folder, std::vector<std::string> command,
    const std::optional<std::string> &input)
{
    // The pointers point into `command`, which is taken by value, so they stay valid through
    // posix_spawn.
    std::vector<char *> argv;
    for (std::string &word : command)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    const std::string out = (folder / "out.txt").string();
    const std::string err = (folder / "err.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string in = (folder / "in.txt").string();
    if (input) {
        folder.writeFile("in.txt", *input);
        // Standard input is replaced only when `input` is given.
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    // posix_spawn does not search PATH, so the first word must be the program's path.
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ToolRun run;
    if (spawned != 0) {
        run.err = "cannot start " + command.front();
        return run;
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child that ends by a signal reports -1, as one that never started does.
    run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = folder.readFile("out.txt");
    run.err = folder.readFile("err.txt");
    return run;
}

}  // namespace tockly::test
