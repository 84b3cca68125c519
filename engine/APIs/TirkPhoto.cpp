// Photo rendering: POV-Ray started on a scene file the host has written,
// watched through what it writes on its standard error, ended by a signal
// when the host's callback asks for it.

#include "APIs/TirkAPI.h"
#include "Status/ExceptionGuard.h"
#include "platform/spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <locale.h>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

bool isFile(const std::string& path)
{
    struct stat s {};
    return ::stat(path.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

bool isFolder(const std::string& path)
{
    struct stat s {};
    return ::stat(path.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

// The first executable "povray" in the folders of the search path.
std::string povrayOnSearchPath()
{
    const char* path = std::getenv("PATH");
    if (!path)
        return {};
    std::stringstream folders(path);
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (folder.empty() || folder[0] != '/')
            continue;
        const std::string candidate = folder + "/povray";
        if (isFile(candidate) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

std::string trimmed(const std::string& line)
{
    std::string s = line;
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n'))
        s.pop_back();
    return s;
}

// One job: the target folder (ending in a separator), the scene name and
// POV-Ray's program.
class RemotePovray {
public:
    RemotePovray(const std::string& folder, const std::string& sceneName)
        : m_folder(folder), m_sceneName(sceneName), m_povray(povrayOnSearchPath())
    {
        if (m_folder.empty() || (m_folder.back() != '/' && m_folder.back() != '\\'))
            m_folder += '/';
    }

    const std::string& folder() const { return m_folder; }
    std::string scenePath() const { return m_folder + m_sceneName + ".pov"; }
    std::string imagePath() const { return m_folder + m_sceneName + ".tga"; }
    const std::string& povray() const { return m_povray; }

private:
    std::string m_folder;
    std::string m_sceneName;
    std::string m_povray;
};

bool povReadsName(const std::string& name)
{
    if (name.empty())
        return false;
    for (const unsigned char c : name)
        if (c < 0x20 || c > 0x7e || c == '"' || c == '\\')
            return false;
    return true;
}

std::vector<std::string> words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// The size switches: the line after "/* off-axis", unless a line "camera"
// comes first.
std::string sizeSwitches(const std::string& scene, int width, int height)
{
    std::string size = "+W" + std::to_string(width) + " +H" + std::to_string(height);
    std::ifstream in(scene);
    for (std::string line; std::getline(in, line);) {
        const std::string l = trimmed(line);
        if (l == "camera")
            break;
        if (l == "/* off-axis") {
            std::string next;
            std::getline(in, next);
            return trimmed(next);
        }
    }
    return size;
}

struct Watch {
    std::atomic<int> state{2};
    std::atomic<float> progress{0.0f};
};

// POV-Ray's standard error, line by line, into the progress.
void readProgress(int fd, Watch& watch)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const locale_t previous = uselocale(cLocale);
    std::string line;
    char buffer[512];
    const auto take = [&] {
        int a = 0, b = 0, percent = 0;
        float p = -1;
        if (std::sscanf(line.c_str(), "Rendered %d of %d pixels (%d%%)", &a, &b, &percent) == 3)
            p = static_cast<float>(percent) / 100.0f;
        else if (std::sscanf(line.c_str(), "Rendering line %d of %d", &a, &b) == 2 && a > 1 && b > 0)
            p = static_cast<float>(a - 1) / static_cast<float>(b);
        if (p >= 0) {
            watch.state = 3;
            watch.progress = std::max(watch.progress.load(), std::clamp(p, 0.0f, 1.0f));
        }
        line.clear();
    };
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR);) {
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] == '\r' || buffer[i] == '\n')
                take();
            else if (line.size() < 1024)
                line.push_back(buffer[i]);
        }
    }
    take();
    uselocale(previous);
}

int render(const tirkphoto_param& job)
{
    float threshold = job.antialiasThreshold;
    if (threshold < 0)
        threshold = 0;
    if (threshold >= 1)
        threshold = 0.999999f;
    RemotePovray remote(job.folder ? job.folder : "", job.sceneName ? job.sceneName : "");
    const std::string povray = job.povrayPath ? std::string(job.povrayPath) : remote.povray();
    if (povray.empty())
        return TIRKPHOTO_NO_POVRAY;
    std::string folder = remote.folder();
    if (folder.size() > 1)
        folder.pop_back();
    if (!isFolder(folder)) {
        std::cerr << "RemotePovray::renderPovScene(): target directory does not exist!" << std::endl;
        return TIRKPHOTO_NOT_STARTED;
    }
    if (!isFile(remote.scenePath())) {
        std::cerr << "RemotePovray::renderPovScene(): pov file does not exist!" << std::endl;
        return TIRKPHOTO_NO_SCENE;
    }
    if (!isFile(povray))
        return TIRKPHOTO_POVRAY_MISSING;
    std::remove((remote.folder() + "povout.txt").c_str());
    std::remove(remote.imagePath().c_str());

    char aa[32];
    std::snprintf(aa, sizeof aa, "+A%.6f", static_cast<double>(threshold));
    for (char* c = aa; *c; ++c)
        if (*c == ',')
            *c = '.';
    // POV-Ray works in the folder and gets the scene, the picture and the
    // include folder in its double quotes, which keep blanks, semicolons
    // and "=" in a name; the folder's own name never reaches it. Its option
    // reader takes printable ASCII only and knows no escape for a double
    // quote or a backslash: a name with one is not given to it.
    const std::string scene = job.sceneName ? job.sceneName : "";
    const std::string include = job.includePath && *job.includePath ? job.includePath : ".";
    if (!povReadsName(scene) || !povReadsName(include)) {
        std::cerr << "RemotePovray::renderPovScene(): a name POV-Ray cannot read!" << std::endl;
        return TIRKPHOTO_NOT_STARTED;
    }
    std::vector<std::string> args = {povray, "+L.", "+L\"" + include + "\""};
    for (const std::string& w : words(sizeSwitches(remote.scenePath(), job.width, job.height)))
        args.push_back(w);
    for (const char* s : {"-D", "+FT", "+UA"})
        args.push_back(s);
    args.push_back(aa);
    args.push_back("+I\"" + scene + ".pov\"");
    args.push_back("+O\"" + scene + ".tga\"");

    int errorPipe = -1;
    const pid_t pid = tirk::platform::SpawnWithErrorPipe(args, folder, errorPipe);
    if (pid == 0)
        return TIRKPHOTO_NOT_STARTED;
    Watch watch;
    std::thread reader([fd = errorPipe, &watch] {
        readProgress(fd, watch);
        ::close(fd);
    });
    bool ended = false;
    // Whatever ends the wait (a callback that throws), POV-Ray is stopped
    // and reaped and the reader waited for before they go.
    struct Stopped {
        pid_t pid;
        const bool& ended;
        std::thread& reader;
        ~Stopped() {
            if (!reader.joinable())
                return;
            if (!ended) {
                ::kill(-pid, SIGKILL);
                int status = 0;
                while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
                }
            }
            reader.join();
        }
    } stopped{pid, ended, reader};
    auto killedAt = std::chrono::steady_clock::time_point{};
    bool killed = false;
    while (!ended) {
        tirkphoto_info info;
        info.state = watch.state;
        info.progress = watch.progress;
        if (job.callback && !killed && job.callback(&info) == 1) {
            ::kill(-pid, SIGTERM);
            killed = true;
            killedAt = std::chrono::steady_clock::now();
        }
        for (int waited = 0; waited < 400 && !ended; waited += 10) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            int status = 0;
            ended = ::waitpid(pid, &status, WNOHANG) == pid;
        }
        if (!ended && killed && std::chrono::steady_clock::now() - killedAt > std::chrono::seconds(3))
            ::kill(-pid, SIGKILL);
    }
    reader.join();
    // POV-Ray leaves its state for continuing a run that was ended; ended
    // runs are not continued.
    std::remove((remote.folder() + (job.sceneName ? job.sceneName : "") + ".pov-state").c_str());
    return TIRKPHOTO_OK;
}

}  // namespace

int tirkphoto_render_scenefile(tirkphoto_param* param)
{
    return dadozur::guardExported(TIRKPHOTO_NOT_STARTED, [param] {
        if (!param)
            return TIRKPHOTO_NOT_STARTED;
        return render(*param);
    });
}
