// The help book in the data folder, as the help viewer opens it: every
// command of the menus that has a help topic has a page that names the
// command as the menu does, and no page shows an internal number.
#include "app/DialogHelpers.h"
#include "commands/CommandTable.h"
#include "commands/MenuTree.h"
#include "resources/Menus.h"
#include "resources/StringTable.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

const std::string kHelp = std::string(TIRK_DATA_DIR) + "/help";

// The page's text with the entities the pages use read back.
std::string ReadPage(const std::string& path) {
  std::string s = FileBytes(path);
  for (const auto& [entity, c] : std::map<std::string, std::string>{
           {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#x27;", "'"}, {"&amp;", "&"}}) {
    for (size_t at = s.find(entity); at != std::string::npos; at = s.find(entity, at + c.size()))
      s.replace(at, entity.size(), c);
  }
  return s;
}

std::string Plain(std::string_view menuText) {
  std::string s;
  for (const char c : menuText)
    if (c != '&') s += c;
  return s;
}

// Every menu text of every command, as the menu bars show them: the rows of
// both menus and, for a group, the second line of each member's text.
std::map<int32_t, std::set<std::string>> MenuTexts() {
  std::map<int32_t, std::set<std::string>> texts;
  for (const int32_t menu : {128, 5}) {
    for (const tirk::res::MenuRow& row : tirk::res::MenuRows(menu)) {
      if (row.kind == tirk::res::MenuRowKind::Item || row.kind == tirk::res::MenuRowKind::Check ||
          row.kind == tirk::res::MenuRowKind::Group)
        texts[row.id].insert(Plain(row.text));
      if (row.kind != tirk::res::MenuRowKind::Group) continue;
      for (const MenuGroupItem& member : MenuGroupItems(row.id)) texts[member.id].insert(Plain(member.text));
    }
  }
  return texts;
}

TEST(HelpBook, EveryCommandOfTheMenusHasAPageThatNamesItAsTheMenuDoes) {
  int pages = 0;
  for (const auto& [id, texts] : MenuTexts()) {
    const int32_t topic = HelpTopicOfCommand(id);
    if (topic == 0) continue;
    SCOPED_TRACE("command " + std::to_string(id));
    const std::string path = kHelp + "/t" + std::to_string(topic) + ".html";
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    const std::string page = ReadPage(path);
    bool named = false;
    for (const std::string& text : texts) named = named || page.find(text) != std::string::npos;
    EXPECT_TRUE(named) << "the page names none of: " << *texts.begin();
    EXPECT_NE(page.find("Aufruf: "), std::string::npos);
    ++pages;
  }
  EXPECT_GT(pages, 100);
}

// The help viewer opens a topic by its number in the contents: every command
// of the command table that has a topic (those reached only through a bar's
// button too) is there, on a page of the book.
TEST(HelpBook, EveryCommandOfTheTableWithATopicIsInTheContents) {
  const std::string contents = ReadPage(kHelp + "/Tirk3d.hhc");
  const std::regex entry(R"re(<param name="Local" value="([^"]+)"><param name="ID" value="(\d+)">)re");
  std::map<int32_t, std::string> pageOfTopic;
  for (auto it = std::sregex_iterator(contents.begin(), contents.end(), entry); it != std::sregex_iterator(); ++it)
    pageOfTopic.emplace(std::stoi((*it)[2]), (*it)[1]);
  int topics = 0;
  for (const CommandRow& row : CommandTable()) {
    const int32_t topic = HelpTopicOfCommand(row.id);
    if (topic == 0) continue;
    const auto page = pageOfTopic.find(topic);
    ASSERT_NE(page, pageOfTopic.end()) << "command " << row.id << ": topic " << topic << " is not in the contents";
    EXPECT_TRUE(std::filesystem::is_regular_file(kHelp + "/" + page->second)) << page->second;
    ++topics;
  }
  EXPECT_GT(topics, 100);
}

// The commands a new user meets first say what they do and what they ask
// for; the wall's page lists its bar with the labels and choices the bar has.
TEST(HelpBook, TheFirstCommandsSayWhatTheyDoTheirInputsAndTheirBar) {
  for (const int32_t id : {1201, 1203, 1345, 1204, 1221, 1231, 1237, 1241, 1251, 1261, 1262, 1263, 1264, 1281,
                           1282, 1211, 1212, 1302, 1307, 2201, 2242, 2243}) {
    SCOPED_TRACE("command " + std::to_string(id));
    const std::string page = ReadPage(kHelp + "/t" + std::to_string(HelpTopicOfCommand(id)) + ".html");
    EXPECT_NE(page.find("<h2>Was der Befehl tut</h2>"), std::string::npos);
    EXPECT_NE(page.find("<h2>Eingaben</h2>"), std::string::npos);
  }
  const std::string wall = ReadPage(kHelp + "/t" + std::to_string(HelpTopicOfCommand(1203)) + ".html");
  EXPECT_NE(wall.find(std::string(tirk::res::Text(13162)) + std::string(tirk::res::Text(13148))), std::string::npos);
  for (const char* text : {"<h2>Parameterleiste</h2>", "<td>WS:</td>", "<td>ZU:</td>", "<td>ZO:</td>", "Links",
                           "Rechts", "Mittig", "Wandstärke ändern"})
    EXPECT_NE(wall.find(text), std::string::npos) << text;
}

// No page, folder or entry shows an internal number or lacks its name, and
// every link of the pages, the contents and the index names a page of the book.
TEST(HelpBook, NoPageOrFolderShowsAnInternalNumberAndEveryLinkNamesAPageOfTheBook) {
  const std::regex number("Befehl [0-9]|Menübefehl|Der Befehl zeigt seine Eingaben");
  const std::regex link(R"re((?:href="|<param name="Local" value=")([^"#]*))re");
  int files = 0, links = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kHelp)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".html" && ext != ".hhc" && ext != ".hhk") continue;
    const std::string page = ReadPage(entry.path().string());
    EXPECT_FALSE(std::regex_search(page, number)) << entry.path();
    for (auto it = std::sregex_iterator(page.begin(), page.end(), link); it != std::sregex_iterator(); ++it) {
      EXPECT_TRUE(std::filesystem::is_regular_file(kHelp + "/" + (*it)[1].str()))
          << entry.path().filename() << " links to " << (*it)[1] << ", which the book does not have";
      ++links;
    }
    ++files;
  }
  EXPECT_GT(files, 100);
  EXPECT_GT(links, 300);
  const std::string contents = ReadPage(kHelp + "/Tirk3d.hhc");
  const std::regex item(R"re(<param name="Name" value="([^"]*)"><param name="Local" value="([^"]*)">)re");
  int items = 0;
  for (auto it = std::sregex_iterator(contents.begin(), contents.end(), item); it != std::sregex_iterator(); ++it) {
    const std::string name = (*it)[1], local = (*it)[2];
    EXPECT_FALSE(std::regex_match(name, std::regex(R"(\s*[0-9]*\s*)"))) << local << " has no name";
    ++items;
  }
  EXPECT_GT(items, 100);
}

}  // namespace
