// The column choice of the bill of quantities, group by group, and its
// attribute-name list file.
#include "model/attributes/AttributeNameChoice.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include <filesystem>
#include <fstream>

#include "app/ErrorReport.h"
#include "platform/codepage.h"
#include "support/TempFile.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::u16string>;

std::vector<StkGroupColumns> TwoGroups() {
  return {{u"Fenster", {u"TYP", u"breite", u"Glas", u"Hersteller"}}, {u"Bib-Symbol", {u"TYP"}}};
}

TEST(AttributeNameChoice, ChoosingArrangingAndMovingBetweenGroups) {
  AttributeNameChoice c(TwoGroups(), 3);
  EXPECT_EQ(c.GroupName(), u"Fenster");
  EXPECT_EQ(c.Available(), (Names{u"breite", u"Glas", u"Hersteller", u"TYP"})) << "sorted without case";
  EXPECT_FALSE(c.CanConfirm());
  c.Choose(3);
  c.Choose(0);
  EXPECT_EQ(c.Chosen(), (Names{u"TYP", u"breite"}));
  EXPECT_EQ(c.MoveUp(1), 0);
  EXPECT_EQ(c.Chosen(), (Names{u"breite", u"TYP"}));
  EXPECT_EQ(c.MoveDown(1), 1) << "the last stays last";
  c.ChooseAll();
  EXPECT_EQ(c.Chosen().size(), 3u) << "the limit";
  EXPECT_EQ(c.Available(), (Names{u"Hersteller"}));
  EXPECT_EQ(c.Remove(0), 0);
  EXPECT_EQ(c.Available(), (Names{u"breite", u"Hersteller"}));
  c.Next();
  EXPECT_EQ(c.GroupName(), u"Bib-Symbol");
  EXPECT_TRUE(c.CanConfirm());
  EXPECT_TRUE(c.Chosen().empty());
  c.Previous();
  EXPECT_EQ(c.Chosen(), (Names{u"TYP", u"Glas"})) << "a group keeps its choice";
  EXPECT_EQ(c.Available(), (Names{u"breite", u"Hersteller"}));
  const std::vector<StkGroupColumns> result = c.Result();
  ASSERT_EQ(result.size(), 2u);
  EXPECT_EQ(result[0].columns, (Names{u"TYP", u"Glas"}));
  EXPECT_TRUE(result[1].columns.empty());
}

TEST(AttributeNameChoice, AListFileKeepsAChoiceForAnotherGroup) {
  const TempDir tmp("ata");
  const fs::path dir = tmp.Path();
  ASSERT_FALSE(dir.empty());
  const std::string file = (dir / "AUSWAHL.ATA").string();
  AttributeNameChoice c(TwoGroups(), 1024);
  c.Choose(3);
  c.Choose(1);
  ASSERT_EQ(c.Save(file), 1);
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "TYP\r\nGlas\r\n");
  // Read into the other group: what it offers is chosen; the first empty
  // line ends the list.
  { std::ofstream(file, std::ios::binary) << "  typ \nUnbekannt\n\nbreite\n"; }
  AttributeNameChoice d({{u"A", {u"breite", u"TYP"}}}, 1024);
  ASSERT_EQ(d.Load(file), 1);
  EXPECT_EQ(d.Chosen(), (Names{u"TYP"}));
  ClearPendingError();
  EXPECT_EQ(d.Load((dir / "fehlt.ATA").string()), 0);
  EXPECT_EQ(GetPendingErrorId(), 10091);
  ClearPendingError();
  // A read-only list, for the superuser too, stays as it was.
  fs::permissions(file, fs::perms::owner_read);
  EXPECT_EQ(c.Save(file), 0);
  EXPECT_EQ(GetPendingErrorId(), kMsgFileWrite);
  EXPECT_EQ(GetPendingMessage().value, EACCES);
  std::ifstream kept(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "  typ \nUnbekannt\n\nbreite\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);
  ClearPendingError();
  // A list that does not fit on the disk (here the file-size limit, which
  // fails a write as a full disk does): told as a failed write with its
  // cause, the previous list kept.
  fs::permissions(file, fs::perms::owner_all);
  Names long_names;
  for (int i = 0; i < 100; ++i) long_names.push_back(std::u16string(40, u'x') + tirk::platform::Utf8ToUtf16(std::to_string(i)));
  AttributeNameChoice many({{u"A", long_names}}, 1024);
  many.ChooseAll();
  ASSERT_GT(many.Chosen().size(), 30u);
  {
    FileSizeLimit limit(512);
    ASSERT_TRUE(limit.Set());
    EXPECT_EQ(many.Save(file), 0);
  }
  std::string told;
  FormatErrorMessage(told, GetPendingMessage().id, GetPendingMessage().value, GetPendingMessage().text);
  EXPECT_EQ(told, "Fehler beim Schreiben auf Datei " + file + " [" + std::to_string(EFBIG) + "] !");
  std::ifstream still(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(still), {}), "  typ \nUnbekannt\n\nbreite\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);
  ClearPendingError();
}

}  // namespace
