#include "APIs/VlmFile.h"

#include "APIs/TirkAPI.h"
#include "APIs/TirkInternal.h"
#include "APIs/TirkPerContextData.h"
#include "File/File.h"
#include "File/FileManager.h"
#include "File/ResourceFile.h"
#include "File/TempFolder.h"
#include "Scene/MirrorRegistry.h"
#include "Scene/World.h"
#include "Status/Exception.h"
#include "Status/ExceptionGuard.h"
#include "Status/MemoryStatus.h"
#include "Texture/TextureManager.h"
#include "Vexa/Runtime.h"
#include "Xml/Storable.h"
#include "Xml/XmlNode.h"
#include "Xml/XmlParser.h"

#include <GL/glew.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace dadozur {
namespace {

constexpr int kSuccess = 0x3100;
constexpr int kFailure = 0x3103;
constexpr const char* kHostBlock = "zzz.tirk";
constexpr const char* kHostPlaceholder = "Awaiting call to 'vlmSaveInfo' ;-)";

// The temporary folder of one save or load, removed with everything in it.
class WorkFolder {
public:
    WorkFolder()
    {
        m_path = makeTempFolder();
        if (m_path.length() == 0) {
            // The fallback in the working folder, "_tmp" when this save makes
            // it: one that is there already is the user's, or another save's,
            // and is removed with everything in it at the end, so a fresh
            // folder "_tmpXXXXXX" of this save serves then.
            if (::mkdir("_tmp", 0700) == 0) {
                m_path = "_tmp";
            } else {
                std::string fresh = "_tmpXXXXXX";
                if (!::mkdtemp(fresh.data()))
                    throw new FileException("APIs/VlmFile", __LINE__, "_tmp", nullptr);
                m_path = fresh.c_str();
            }
        }
    }
    // Everything in it is ours, also what a package unpacked under a name
    // beginning with '.'; links are removed, never followed.
    ~WorkFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path.c_str(), ignored);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const String& path() const { return m_path; }

private:
    String m_path;
};

World* activeWorld()
{
    ApiState& api = apiState();
    return api.activeDatasetId != -1 ? api.activeWorld : nullptr;
}


void writeScene(File& file, SaveContext& context)
{
    file.writeLine("<?xml version=\"1.0\" encoding=\"Windows-1252\" ?>");
    file.writeLine("");
    const std::string banner = runtimeInstance ? runtimeInstance->nameAndVersion : std::string("Dadozur 1.8.2.0");
    file.writeLine(String(("<!-- This file was created automatically by " + banner + ". -->").c_str()));
    file.writeLine("");
    file.writeLine("<scene app=\"tirk\">");
    if (context.engineContext)
        context.engineContext->save(context);
    if (World* world = activeWorld())
        world->save(context);
    file.writeLine("</scene>");
    file.writeLine("");
    file.writeLine("<!-- End of file. -->");
}

bool startsWith(const String& text, const char* prefix)
{
    return std::strncmp(text.c_str(), prefix, std::strlen(prefix)) == 0;
}

// Scene text and cluster payloads count twice in the fixed need.
uint64_t payloadBytes(const ResourceFile& package)
{
    uint64_t sum = 0;
    for (const ResourceEntry& entry : package.getEntries()) {
        const String& name = entry.name;
        const bool cluster = (startsWith(name, "cluster") || startsWith(name, "transparent")) &&
                             name.length() > 0 && std::strchr(name.c_str() + 1, '.') == nullptr;
        if (startsWith(name, "scene.xml") || cluster)
            sum += static_cast<uint64_t>(entry.size);
    }
    return sum;
}

int32_t subsampleFactor(XmlNode* root, const ResourceFile& package)
{
    XmlNode* statistics = root->find("tirkPerContextData/textureManager/memoryStatistics");
    if (!statistics)
        return 1;
    auto low32 = [&](const char* name) {
        return static_cast<uint64_t>(static_cast<uint32_t>(statistics->getAttributeUInt64(name, 0)));
    };
    SceneMemory need;
    need.nonSubsampleTextures = low32("memNonSubsampleTextures");
    need.rttmFallbackTextures = low32("memRttmFallbackTextures");
    need.subsampleTextures = low32("memSubsampleTextures");
    need.subsampleTexturesHalf = low32("memSubsampleTexturesHalf");
    need.payloadBytes = payloadBytes(package);
    const bool half = glewGetExtension("GL_ARB_half_float_pixel") || glewGetExtension("GL_NV_half_float");
    return sceneSubsampleFactor(need, half, getAvailableMemory());
}

int save(const char* path)
{
    if (!path || !*path)
        return kFailure;
    ReflectivityOn reflectivity;
    WorkFolder folder;
    FileSystemFileManager files(folder.path());
    // The members go through the work folder: one cut short there (a full
    // disk under TMPDIR) fails the save before the package replaces the
    // file.
    File::takeWriteError();
    {
        std::unique_ptr<File> scene(files.openFile("scene.xml"));
        if (!scene)
            return kFailure;
        scene->open(File::kWrite);
        if (!scene->isOpen())
            return kFailure;
        SaveContext context;
        context.file = scene.get();
        context.fileManager = &files;
        context.engineContext = getPerContextData();
        context.setPhase(11);
        writeScene(*scene, context);
        scene->close();
    }
    {
        std::unique_ptr<File> block(files.openFile(kHostBlock));
        if (!block)
            return kFailure;
        block->open(File::kWrite);
        if (!block->isOpen())
            return kFailure;
        block->write(static_cast<int>(std::strlen(kHostPlaceholder)), kHostPlaceholder);
        block->close();
    }
    if (File::takeWriteError() != 0)
        return kFailure;
    return packFolder(String(path), folder.path()) ? kSuccess : kFailure;
}

int load(const char* path, bool checkMemory)
{
    if (!path || !*path)
        return kFailure;
    tirk_clear_scene();
    TextureManager::instance()->clear();
    ResourceFile package(path);
    if (!package.isOpen())
        return kFailure;
    WorkFolder folder;
    package.extractTo(folder.path());
    FileSystemFileManager files(folder.path());
    XmlParser parser;
    Pointer<NodeInterface> tree(parser.createAsg(files.getPath("scene.xml").c_str()));
    XmlNode* root = dynamic_cast<XmlNode*>(tree.get());
    if (!root && tree)
        for (int i = 0; i < tree->getChildCount() && !root; ++i)
            root = dynamic_cast<XmlNode*>(tree->getChildAt(i));
    // A document the reader refused (missing, not well-formed, or of too
    // many names) has no root: the scene could not be read, which is no
    // empty scene read.
    if (!root)
        throw new InvalidArgumentException("APIs/VlmFile", __LINE__, "scene.xml not readable");
    SaveContext context;
    context.fileManager = &files;
    context.engineContext = getPerContextData();
    context.setPhase(12);
    if (checkMemory) {
        const int32_t factor = subsampleFactor(root, package);
        if (factor < 1)
            throw new NotEnoughMemoryException("APIs/VlmFile", __LINE__, 0, 0);
        context.samplingLevel = factor;
    }
    if (XmlNode* data = root->getChild("tirkPerContextData")) {
        context.node = data;
        context.engineContext->initFromXml(context);
    }
    if (XmlNode* worldElement = root->getChild("world"))
        if (World* world = activeWorld()) {
            context.node = worldElement;
            world->initFromXml(context);
        }
    if (runtimeInstance)
        runtimeInstance->settings.useLighting = false;
    return kSuccess;
}

// Engine exceptions end the call with the failure code.
template <typename F>
int guarded(F&& body)
{
    return guardExported(kFailure, [&]() -> int {
        try {
            return body();
        } catch (Exception* e) {
            delete e;
            return kFailure;
        }
    });
}

} // namespace

ReflectivityOn::ReflectivityOn()
{
    ensureRuntime();
    m_saved = runtimeInstance->settings.drawReflections;
    runtimeInstance->settings.drawReflections = true;
    MirrorRegistry::instance().readdAll();
}

ReflectivityOn::~ReflectivityOn()
{
    if (runtimeInstance)
        runtimeInstance->settings.drawReflections = m_saved;
    MirrorRegistry::instance().applyReflectivity();
}

int32_t sceneSubsampleFactor(const SceneMemory& need, bool halfFloatTextures, int64_t available)
{
    const uint64_t z = need.nonSubsampleTextures * 8 / 3 + 2 * need.payloadBytes;
    const uint64_t w = z + z / 4 + 31457280;
    uint64_t y = need.subsampleTextures * 8 / 3 + need.rttmFallbackTextures * 8 / 3 + 2 * need.subsampleTexturesHalf;
    if (!halfFloatTextures)
        y += 2 * need.subsampleTexturesHalf;
    y += y / 4;
    if (available < 0 || static_cast<uint64_t>(available) < w)
        return 0;
    for (int32_t f = 1; f <= 32; f *= 2)
        if (w + y / (static_cast<uint64_t>(f) * f) < static_cast<uint64_t>(available))
            return f;
    return 0;
}

} // namespace dadozur

using namespace dadozur;

int vlmSaveToFile(const char* path)
{
    return guarded([&] { return save(path); });
}

int vlmLoadFromFile(const char* path, bool checkMemory)
{
    return guarded([&] { return load(path, checkMemory); });
}

int vlmLoadFromFile(const char* path) { return vlmLoadFromFile(path, false); }

int vlmSaveInfo(const char* path, unsigned char* data, int length)
{
    return guarded([&] {
        if (!path || length < 0 || (length > 0 && !data))
            return kFailure;
        return replaceLastResource(path, length, data) ? kSuccess : kFailure;
    });
}

int vlmLoadInfo(const char* path, unsigned char* buffer, int length)
{
    return guarded([&] {
        if (!path || length < 0 || (length > 0 && !buffer))
            return kFailure;
        return readLastResource(path, length, buffer) ? kSuccess : kFailure;
    });
}
