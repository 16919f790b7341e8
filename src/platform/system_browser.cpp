// system_browser.cpp: starts the opener detached, so the game neither waits for it nor leaves a zombie behind.
#include "platform/system_browser.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

bool SystemBrowser::open(const std::string& address) {
    // The address goes to the opener as one argument; nothing is ever read by a shell.
    if (!engine::isWebAddress(address)) return false;
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return false;
    const pid_t child = fork();
    if (child < 0) {
        close(ready[0]);
        close(ready[1]);
        return false;
    }
    if (child == 0) {
        // The first child starts the opener and leaves at once; the opener is then nobody's to wait for.
        if (fork() == 0) {
            const int null = ::open("/dev/null", O_RDWR);
            if (null >= 0) dup2(null, 0), dup2(null, 1), dup2(null, 2);
            execlp(m_opener.c_str(), m_opener.c_str(), address.c_str(), static_cast<char*>(nullptr));
            const char failed = 1;
            (void)!write(ready[1], &failed, 1);
            _exit(127);
        }
        _exit(0);
    }
    close(ready[1]);
    int status = 0;
    waitpid(child, &status, 0);
    char failed = 0;
    // The pipe closes on a successful exec; a byte means the opener could not be started.
    const bool started = read(ready[0], &failed, 1) == 0;
    close(ready[0]);
    return started;
}

} // namespace platform
