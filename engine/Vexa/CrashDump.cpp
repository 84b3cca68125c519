// The engine's crash handler: on a fatal signal it writes a backtrace of the
// failing thread to a crash file of its own, "vexa-<process>.dmp" made new
// (never an existing name, never through a link, readable by the user
// alone) in the user's private temporary folder (or, when that name is
// taken by something not the user's own, a fresh folder beside it), and
// tells the user where it is.

#include "Vexa/GraphicsCapabilities.h"
#include "Vexa/Runtime.h"

#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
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
char g_dumpFolder[4096];
char g_dumpPath[4200];
// The folder used in place of g_dumpFolder when its name is taken, and the
// one the last crash file went into.
char g_freshFolder[4200];
const char* g_usedFolder = g_dumpFolder;
struct sigaction g_previous[fatalSignalCount];
bool g_installed = false;

void prepareFolder()
{
    std::snprintf(g_dumpFolder, sizeof g_dumpFolder, "%s", crashDumpFolder().c_str());
}

// The folder, open, when it is the user's own real folder that no one else
// may enter; -1 otherwise (errno says why). Only calls that are safe in a
// signal handler.
int openPrivateFolder(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
        ::close(fd);
        errno = EPERM;
        return -1;
    }
    return fd;
}

// The folder of the crash files, open: the private folder, made when it is
// not there. When its name is taken by something that is not the user's
// own (another user's folder, a planted link), a fresh folder
// "<folder>-<process>" (with a number behind when that name is taken too)
// made for this crash serves instead, and the crash file's path names it.
// -1 when there is none (errno says why). Only calls that are safe in a
// signal handler.
int openOwnFolder()
{
    g_usedFolder = g_dumpFolder;
    ::mkdir(g_dumpFolder, 0700);
    int fd = openPrivateFolder(g_dumpFolder);
    if (fd >= 0 || (errno != EPERM && errno != EACCES && errno != ENOTDIR && errno != ELOOP))
        return fd;
    const int taken = errno;
    const long process = static_cast<long>(::getpid());
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (attempt == 0)
            std::snprintf(g_freshFolder, sizeof g_freshFolder, "%s-%ld", g_dumpFolder, process);
        else
            std::snprintf(g_freshFolder, sizeof g_freshFolder, "%s-%ld-%d", g_dumpFolder, process, attempt);
        if (::mkdir(g_freshFolder, 0700) != 0) {
            if (errno == EEXIST)
                continue;
            break;
        }
        fd = openPrivateFolder(g_freshFolder);
        if (fd >= 0)
            g_usedFolder = g_freshFolder;
        return fd;
    }
    errno = taken;
    return -1;
}

// A crash file under a name that did not exist: "vexa-<process>.dmp", else
// with a number behind.
int createDumpFile(int folder)
{
    const long process = static_cast<long>(::getpid());
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[64];
        if (attempt == 0)
            std::snprintf(name, sizeof name, "vexa-%ld.dmp", process);
        else
            std::snprintf(name, sizeof name, "vexa-%ld-%d.dmp", process, attempt);
        const int fd = ::openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) {
            if (fd >= 0)
                std::snprintf(g_dumpPath, sizeof g_dumpPath, "%s/%s", g_usedFolder, name);
            return fd;
        }
    }
    return -1;
}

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

std::string crashDumpFolder()
{
    const char* folder = std::getenv("TMPDIR");
    std::string path = folder && *folder ? folder : "/tmp";
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path + "/Tirk3d-" + std::to_string(::geteuid());
}

std::string lastCrashDump()
{
    return g_dumpPath;
}

void installCrashHandler()
{
    prepareFolder();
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
    char message[4600];
    if (!g_dumpFolder[0])
        prepareFolder();
    g_dumpPath[0] = '\0';
    const int folder = openOwnFolder();
    const int fd = folder >= 0 ? createDumpFile(folder) : -1;
    const int openError = errno;
    if (folder >= 0)
        ::close(folder);
    if (fd < 0) {
        std::snprintf(message, sizeof message,
                      "Der Absturzbericht konnte im Ordner '%s' nicht angelegt werden (Fehler %d).\n", g_dumpFolder,
                      openError);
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
        std::snprintf(message, sizeof message, "Der Absturzbericht '%s' konnte nicht gespeichert werden (Fehler %d).\n",
                      g_dumpPath, error);
        writeText(message);
        return 0;
    }
    std::snprintf(message, sizeof message,
                  "Das Programm wurde wegen eines Fehlers in der Grafikausgabe beendet. Ein Bericht wurde in '%s' "
                  "gespeichert; bitte senden Sie ihn an den Tirk3d-Support.\n",
                  g_dumpPath);
    writeText(message);
    return 1;
}

} // namespace dadozur
