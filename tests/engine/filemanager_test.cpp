#include "File/DirectoryWalker.h"
#include "File/File.h"
#include "File/FileManager.h"
#include "File/ResourceFile.h"
#include "File/TempFolder.h"
#include "Status/Exception.h"
#include "support/TempFile.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace dadozur;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& path, const Bytes& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void writeText(const fs::path& path, const std::string& text)
{
    writeBytes(path, Bytes(text.begin(), text.end()));
}

// A resource file built by hand: (name, data) members after their table.
Bytes resourceFile(const std::vector<std::pair<std::string, std::string>>& members)
{
    Bytes out;
    auto word = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    uint32_t offset = 4;
    for (const auto& m : members)
        offset += 12 + static_cast<uint32_t>(m.first.size());
    word(static_cast<uint32_t>(members.size()));
    for (const auto& m : members) {
        word(static_cast<uint32_t>(m.first.size()));
        out.insert(out.end(), m.first.begin(), m.first.end());
        word(static_cast<uint32_t>(m.second.size()));
        word(offset);
        offset += static_cast<uint32_t>(m.second.size());
    }
    for (const auto& m : members)
        out.insert(out.end(), m.second.begin(), m.second.end());
    return out;
}

void setWord(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

class Files : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = tmp.Path();
        ::testing::internal::CaptureStderr(); // the packer lists what it packs
        ::testing::internal::CaptureStdout(); // the unpacker too
        ASSERT_FALSE(root.empty());
    }
    void TearDown() override
    {
        ::testing::internal::GetCapturedStdout();
        ::testing::internal::GetCapturedStderr();
    }
    String str(const fs::path& p) const { return String(p.string()); }

    TempDir tmp{"vexa_files_test"};
    fs::path root;
};

} // namespace

TEST_F(Files, PackingWritesTheTableInNameOrderAndUnpacksIntoSubFolders)
{
    const fs::path folder = root / "scene";
    writeText(folder / "b.dat", "bbb");
    writeText(folder / "a.dat", "aaaaa");
    ASSERT_TRUE(packFolder(str(root / "two.res"), str(folder)));
    const Bytes packed = readBytes(root / "two.res");
    ASSERT_EQ(packed.size(), 46u);
    EXPECT_EQ(packed, resourceFile({{"a.dat", "aaaaa"}, {"b.dat", "bbb"}}));
    ResourceFile file(str(root / "two.res"));
    ASSERT_EQ(file.getEntries().size(), 2);
    EXPECT_EQ(file.getEntries()[0].offset, 38);
    EXPECT_EQ(file.getEntries()[1].offset, 43);
    EXPECT_EQ(file.find("b.dat").size, 3);
    EXPECT_EQ(file.find("nothing").size, 0);

    fs::create_directories(root / "empty");
    ASSERT_TRUE(packFolder(str(root / "empty.res"), str(root / "empty")));
    EXPECT_EQ(readBytes(root / "empty.res"), (Bytes{0, 0, 0, 0}));

    // Sub-folders are walked where their name comes, case aside.
    writeText(folder / "tex" / "Wood.png", "wood");
    writeText(folder / "C.dat", "c");
    writeText(folder / "zzz.tirk", "");
    ASSERT_TRUE(packFolder(str(root / "tree.res"), str(folder)));
    ResourceFile tree(str(root / "tree.res"));
    std::vector<std::string> names;
    for (const ResourceEntry& e : tree.getEntries())
        names.push_back(e.name.toStdString());
    EXPECT_EQ(names, (std::vector<std::string>{"a.dat", "b.dat", "C.dat", "tex/Wood.png", "zzz.tirk"}));
    tree.extractTo(str(root / "out"));
    EXPECT_EQ(readBytes(root / "out" / "tex" / "Wood.png"), (Bytes{'w', 'o', 'o', 'd'}));
    EXPECT_EQ(readBytes(root / "out" / "a.dat").size(), 5u);
    EXPECT_TRUE(fs::exists(root / "out" / "zzz.tirk"));
}

TEST_F(Files, BackslashesInMemberNamesUnpackAsSubFolders)
{
    writeBytes(root / "win.res", resourceFile({{"tex\\stone\\a.dat", "abc"}, {"b.dat", "b"}}));
    ResourceFile file(str(root / "win.res"));
    file.extractTo(str(root / "out"));
    EXPECT_EQ(readBytes(root / "out" / "tex" / "stone" / "a.dat"), (Bytes{'a', 'b', 'c'}));
    EXPECT_TRUE(fs::exists(root / "out" / "b.dat"));
    EXPECT_TRUE(deletePath(str(root / "out")));
    EXPECT_FALSE(fs::exists(root / "out"));
}

// A member name far longer than a path may be: its file cannot be made, and
// making its folders costs no more than the name is long.
TEST_F(Files, AMemberTooDeepForAPathIsSkipped)
{
    std::string name;
    for (int i = 0; i < 1000000; ++i)
        name += "a/";
    name += "x";
    writeBytes(root / "deep.res", resourceFile({{name, "x"}, {"b.dat", "b"}}));
    ResourceFile file(str(root / "deep.res"));
    file.extractTo(str(root / "out"));
    EXPECT_TRUE(fs::exists(root / "out" / "b.dat"));
    EXPECT_TRUE(deletePath(str(root / "out")));
    EXPECT_FALSE(fs::exists(root / "out"));
}

TEST_F(Files, DamagedTablesRaiseTheFileExceptionAndUnpackNothing)
{
    const Bytes good = resourceFile({{"a.dat", "aaaaa"}, {"b.dat", "bbb"}});
    struct Case {
        const char* name;
        Bytes bytes;
    };
    std::vector<Case> cases;
    Bytes count = good;
    setWord(count, 0, 0x10000000);
    cases.push_back({"count beyond the file", count});
    Bytes nameLength = good;
    setWord(nameLength, 4, 0xFFFFFFF0);
    cases.push_back({"name length beyond the file", nameLength});
    Bytes size = good;
    setWord(size, 4 + 4 + 5, 0x7FFFFFFF);
    cases.push_back({"size beyond the file", size});
    Bytes offset = good;
    setWord(offset, 4 + 4 + 5 + 4, 0xFFFFFFF0);
    cases.push_back({"offset beyond the file", offset});
    cases.push_back({"truncated table", Bytes(good.begin(), good.begin() + 10)});
    cases.push_back({"parent step", resourceFile({{"../evil.txt", "x"}})});
    cases.push_back({"parent step inside", resourceFile({{"tex/../../evil.txt", "x"}})});
    cases.push_back({"backslash parent step", resourceFile({{"tex\\..\\..\\evil.txt", "x"}})});
    cases.push_back({"absolute path", resourceFile({{"/tmp/evil.txt", "x"}})});
    cases.push_back({"drive", resourceFile({{"C:evil.txt", "x"}})});
    cases.push_back({"empty name", resourceFile({{"", "x"}})});
    // A member is a file: a name that ends in a separator or holds an empty step names none.
    cases.push_back({"backslash as last step", resourceFile({{"W/\\", ""}})});
    cases.push_back({"trailing separator", resourceFile({{"tex/", "x"}})});
    cases.push_back({"empty step", resourceFile({{"tex\\/a.dat", "x"}})});

    auto openFiles = [] {
        return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
    };
    const auto filesBefore = openFiles();
    for (const Case& c : cases) {
        writeBytes(root / "bad.res", c.bytes);
        try {
            ResourceFile file(str(root / "bad.res"));
            file.extractTo(str(root / "out"));
            ADD_FAILURE() << c.name << ": no exception";
        } catch (FileException* e) {
            EXPECT_NE(e->getDetails().find("damaged resource file"), -1) << c.name;
            delete e;
        }
        int32_t info = 0;
        EXPECT_FALSE(readLastResource(str(root / "bad.res").c_str(), 4, &info)) << c.name;
        EXPECT_FALSE(replaceLastResource(str(root / "bad.res").c_str(), 4, &info)) << c.name;
    }
    // A refused table leaves no file open behind it.
    EXPECT_EQ(openFiles(), filesBefore);
    EXPECT_FALSE(fs::exists(root / "evil.txt"));
    EXPECT_FALSE(fs::exists(root.parent_path() / "evil.txt"));
    EXPECT_TRUE(!fs::exists(root / "out") || fs::is_empty(root / "out"));

    // A file that cannot be opened has an empty table.
    ResourceFile missing(str(root / "missing.res"));
    EXPECT_EQ(missing.getEntries().size(), 0);
}

TEST_F(Files, TheLastEntryIsReplacedAndReadInPlace)
{
    writeBytes(root / "scene.res", resourceFile({{"scene.xml", "<scene/>"}, {"zzz.tirk", "old"}}));
    const auto path = (root / "scene.res").string();
    const size_t before = readBytes(path).size();
    const char longer[] = "settings block";
    ASSERT_TRUE(replaceLastResource(path.c_str(), sizeof longer, longer));
    EXPECT_EQ(readBytes(path).size(), before - 3 + sizeof longer);
    char buffer[64] = {};
    ASSERT_TRUE(readLastResource(path.c_str(), sizeof buffer, buffer));
    EXPECT_STREQ(buffer, longer);
    char four[4];
    ASSERT_TRUE(readLastResource(path.c_str(), 4, four));
    EXPECT_EQ(std::string(four, 4), "sett");

    ASSERT_TRUE(replaceLastResource(path.c_str(), 2, "ok"));
    EXPECT_EQ(readBytes(path).size(), before - 3 + sizeof longer); // keeps its length
    ResourceFile file(path.c_str());
    EXPECT_EQ(file.getEntries().last().size, 2);
    EXPECT_EQ(file.find("scene.xml").size, 8);

    // Emptying the last entry needs no buffer, nor does reading it back.
    ASSERT_TRUE(replaceLastResource(path.c_str(), 0, nullptr));
    EXPECT_EQ(ResourceFile(path.c_str()).getEntries().last().size, 0);
    EXPECT_TRUE(readLastResource(path.c_str(), 0, nullptr));
    EXPECT_EQ(ResourceFile(path.c_str()).find("scene.xml").size, 8);

    writeBytes(root / "none.res", {0, 0, 0, 0});
    EXPECT_FALSE(readLastResource((root / "none.res").c_str(), 4, buffer));
    EXPECT_FALSE(replaceLastResource((root / "none.res").c_str(), 2, "ok"));
    EXPECT_FALSE(readLastResource((root / "missing.res").c_str(), 4, buffer));
}

TEST_F(Files, AFailedPackLeavesTheTargetAndNoTemporaryFile)
{
    writeText(root / "scene" / "a.dat", "a");
    // A target that cannot be replaced (a folder in its place).
    writeText(root / "target.res" / "previous", "previous");
    EXPECT_FALSE(packFolder(str(root / "target.res"), str(root / "scene")));
    EXPECT_EQ(readBytes(root / "target.res" / "previous").size(), 8u);
    EXPECT_FALSE(packFolder(str(root / "no" / "such" / "folder.res"), str(root / "scene")));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(root))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"scene", "target.res"}));
}

TEST_F(Files, FolderManagerNamesFilesInsideItsFolderOnly)
{
    FileSystemFileManager windows("C:\\data");
    EXPECT_EQ(windows.getFolder(), "C:/data/");
    EXPECT_EQ(windows.getPath("n"), "C:/data/n");
    fs::remove_all("C:");

    const fs::path folder = root / "made" / "here";
    FileSystemFileManager manager(str(folder));
    EXPECT_TRUE(fs::is_directory(folder));
    std::unique_ptr<File> file(manager.openFile("tex/cluster0.bin"));
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(file->isOpen());
    file->open(File::kWrite);
    file->writeInt(7, true);
    file->close();
    EXPECT_EQ(readBytes(folder / "tex" / "cluster0.bin"), (Bytes{7, 0, 0, 0}));
    EXPECT_EQ(manager.getPath(Url("sub/x.bin")), str(folder) + "/sub/x.bin");

    for (const char* bad : {"../x", "a/../../x", "/etc/passwd", "..\\x", "D:\\x", "", "a/./b"}) {
        try {
            delete manager.openFile(bad);
            ADD_FAILURE() << bad;
        } catch (FileException* e) {
            EXPECT_NE(e->getDetails().find("invalid file name"), -1);
            delete e;
        }
    }
}

TEST_F(Files, WalkerDeliversFilesDepthFirstInNameOrder)
{
    const fs::path folder = root / "walk";
    for (const char* name : {"b.txt", "A.txt", "sub/z.txt", "sub/deeper/y.txt", "Sub2/x.txt", ".hidden/no.txt", ".dotfile"})
        writeText(folder / name, "x");
    fs::create_directories(folder / "emptydir");
    std::vector<std::string> seen;
    DirectoryWalker walker("*", folder.c_str());
    for (; walker.isValid(); walker.next())
        seen.push_back((walker.getDirectory() + walker.getName()).toStdString().substr(folder.string().size() + 1));
    EXPECT_EQ(seen, (std::vector<std::string>{".dotfile", "A.txt", "b.txt", "sub/deeper/y.txt", "sub/z.txt", "Sub2/x.txt"}));
    EXPECT_EQ(walker.getName(), "");
    EXPECT_EQ(walker.getDirectory(), str(folder) + "/");
    EXPECT_FALSE(walker.next());
    DirectoryWalker nothing("*", (root / "missing").c_str());
    EXPECT_FALSE(nothing.isValid());
}

TEST_F(Files, TemporaryFoldersAndDeletion)
{
    String temp, other;
    {
        const ScopedEnv tmp("TMPDIR", root.string());
        temp = makeTempFolder();
        other = makeTempFolder();
    }
    ASSERT_TRUE(temp.isNotEmpty());
    EXPECT_TRUE(temp.startsWith((root / "VEXA").c_str()));
    EXPECT_FALSE(temp.endsWith("/"));
    EXPECT_TRUE(fs::is_directory(temp.c_str()) && fs::is_empty(temp.c_str()));
    EXPECT_NE(other, temp);

    writeText(fs::path(temp.c_str()) / "a" / "b" / "c.txt", "x");
    writeText(fs::path(temp.c_str()) / "d.txt", "x");
    // A link is removed, never followed.
    writeText(root / "outside" / "keep.txt", "keep");
    fs::create_directory_symlink(root / "outside", fs::path(temp.c_str()) / "link");
    EXPECT_TRUE(deletePath(temp));
    EXPECT_FALSE(fs::exists(temp.c_str()));
    EXPECT_TRUE(fs::exists(root / "outside" / "keep.txt"));
    EXPECT_FALSE(deletePath(temp));

    writeText(root / "dotted" / "file.txt", "x");
    writeText(root / "dotted" / ".keep", "x");
    EXPECT_FALSE(deletePath(str(root / "dotted")));
    EXPECT_FALSE(fs::exists(root / "dotted" / "file.txt"));
    EXPECT_TRUE(fs::exists(root / "dotted" / ".keep"));

    // Names found in a folder are taken as they stand: a backslash is part of a name here.
    writeText(root / "back" / "\\", "x");
    writeText(root / "back" / "x\\" / "\\y" / "z", "x");
    writeText(root / "back" / "w" / "\\", "x");
    EXPECT_TRUE(deletePath(str(root / "back")));
    EXPECT_FALSE(fs::exists(root / "back"));

    // However deep a tree, the walk needs neither more stack nor more open files.
    fs::path deep = root / "deep";
    for (int i = 0; i < 300; ++i)
        deep /= "d";
    writeText(deep / "f.txt", "x");
    rlimit files{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
    rlimit few = files;
    few.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &few), 0);
    const bool deleted = deletePath(str(root / "deep"));
    ::setrlimit(RLIMIT_NOFILE, &files);
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(fs::exists(root / "deep"));

    touchFile(str(root / "touched"));
    EXPECT_TRUE(fs::exists(root / "touched"));
    writeText(root / "kept", "abc");
    touchFile(str(root / "kept"));
    EXPECT_EQ(fs::file_size(root / "kept"), 3u);
}

TEST_F(Files, CopyFileCopiesEveryBlock)
{
    Bytes big(2 * 1048576 + 5);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<uint8_t>(i * 31);
    writeBytes(root / "big.bin", big);
    File from((root / "big.bin").c_str(), File::kNoOpen);
    File to((root / "copy.bin").c_str(), File::kNoOpen);
    copyFile(from, to);
    EXPECT_FALSE(from.isOpen());
    EXPECT_EQ(readBytes(root / "copy.bin"), big);

    writeBytes(root / "empty.bin", {});
    File emptySource((root / "empty.bin").c_str(), File::kRead);
    File emptyTarget((root / "empty_copy.bin").c_str(), File::kNoOpen);
    copyFile(emptySource, emptyTarget);
    EXPECT_TRUE(emptySource.isOpen()); // was open before: stays open
    EXPECT_EQ(fs::file_size(root / "empty_copy.bin"), 0u);
}
