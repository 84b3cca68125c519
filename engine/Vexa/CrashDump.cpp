// The engine's crash handler: on a fatal signal it writes a backtrace of the
// failing thread to the crash file, named after the library ("vexa.dmp"), in
// the temporary folder, and tells the user where it is.

#include "Vexa/GraphicsCapabilities.h"
#include "Vexa/Runtime.h"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace dadozur {

namespace {

constexpr int fatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int fatalSignalCount = sizeof fatalSignals / sizeof fatalSignals[0];

// Filled before any signal can arrive: nothing is allocated in the handler.
char g_dumpPath[4096];
struct sigaction g_previous[fatalSignalCount];
bool g_installed = false;

void writeText(const char* text)
{
    size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(STDERR_FILENO, text, left);
        if (n <= 0)
            return;
        text += n;
        left -= static_cast<size_t>(n);
    }
}

bool writeAll(int fd, const char* data, size_t n)
{
    while (n > 0) {
        const ssize_t written = ::write(fd, data, n);
        if (written <= 0)
            return false;
        data += written;
        n -= static_cast<size_t>(written);
    }
    return true;
}

void onFatalSignal(int signalNumber)
{
    const int saved = writeCrashDump(signalNumber);
    int index = 0;
    while (index < fatalSignalCount && fatalSignals[index] != signalNumber)
        ++index;
    // After a saved dump the process ends with the signal; otherwise the
    // handler that was there before ours gets it.
    if (saved || index == fatalSignalCount) {
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        sigaction(signalNumber, &fallback, nullptr);
    } else {
        sigaction(signalNumber, &g_previous[index], nullptr);
    }
    // A fault re-runs its instruction under the new disposition; a sent
    // signal is raised again and delivered when this handler returns.
    raise(signalNumber);
}

} // namespace

std::string crashDumpPath()
{
    const char* folder = std::getenv("TMPDIR");
    std::string path = folder && *folder ? folder : "/tmp";
    if (path.back() != '/')
        path += '/';
    return path + "vexa.dmp";
}

void installCrashHandler()
{
    const std::string path = crashDumpPath();
    std::snprintf(g_dumpPath, sizeof g_dumpPath, "%s", path.c_str());
    if (g_installed)
        return;
    // The first backtrace loads the unwinder; do that now, not in the handler.
    void* frames[4];
    backtrace(frames, 4);
    for (int i = 0; i < fatalSignalCount; ++i) {
        struct sigaction action {};
        action.sa_handler = &onFatalSignal;
        sigemptyset(&action.sa_mask);
        sigaction(fatalSignals[i], &action, &g_previous[i]);
    }
    g_installed = true;
}

int32_t writeCrashDump(int signalNumber)
{
    char message[4400];
    if (!g_dumpPath[0])
        std::snprintf(g_dumpPath, sizeof g_dumpPath, "%s", crashDumpPath().c_str());
    const int fd = ::open(g_dumpPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::snprintf(message, sizeof message, "Failed to create dump file '%s' (error %d)\n", g_dumpPath, errno);
        writeText(message);
        return 0;
    }
    char header[128];
    std::snprintf(header, sizeof header, "Dadozur crash: signal %d\nBacktrace:\n", signalNumber);
    void* frames[128];
    const int count = backtrace(frames, 128);
    bool ok = writeAll(fd, header, std::strlen(header));
    if (ok)
        backtrace_symbols_fd(frames, count, fd);
    ok = ::fsync(fd) == 0 && ok;
    const int error = errno;
    ::close(fd);
    if (!ok) {
        std::snprintf(message, sizeof message, "Failed to save dump file to '%s' (error %d)\n", g_dumpPath, error);
        writeText(message);
        return 0;
    }
    std::snprintf(message, sizeof message,
                  "The program stopped because of an error in the rendering engine. A report was saved to '%s'; "
                  "please send it to the Tirk3d support.\n",
                  g_dumpPath);
    writeText(message);
    return 1;
}

} // namespace dadozur
