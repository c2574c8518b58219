// Loading, converting and refusing the save document at start-up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "game/managers/save_document.hpp"
#include "save_test_fixture.hpp"

namespace {

using tdq_test::SaveServicesTest;
using LevelInfo = Assets::Scripts::Managers::SaveManager::LevelInfo;
using GameData = Assets::Scripts::Managers::SaveManager::GameData;
using Assets::Scripts::Managers::SaveDocument;

// The exact stored form: no spaces, Sugar before Levels, and Name, IsOpen, CollectibleMask,
// BestScore in each record. Tests compare it as text, so a change in key order or spacing breaks
// them.
constexpr const char* kNewDocument =
    R"({"Sugar":0,"Levels":[{"Name":"labFase01","IsOpen":true,"CollectibleMask":0,"BestScore":0}]})";

// As the older version's XML serializer wrote it. Two levels scored, the
// first listed with the lower score: the sugar it pays (420) is told apart
// from the best score alone (300) and from the first record's (120).
constexpr const char* kLegacyDocument = R"(<?xml version="1.0" encoding="utf-16"?>
<SaveData xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <LevelData>
    <LevelInfo>
      <IsOpen>true</IsOpen>
      <CollectibleMask>0</CollectibleMask>
      <Name>labFase02</Name>
      <BestScore>120</BestScore>
    </LevelInfo>
    <LevelInfo>
      <IsOpen>true</IsOpen>
      <CollectibleMask>3</CollectibleMask>
      <Name>labFase01</Name>
      <BestScore>300</BestScore>
    </LevelInfo>
  </LevelData>
  <ConfigParameter>
    <Item>
      <Key><string>Music</string></Key>
      <Value><anyType xsi:type="xsd:boolean">true</anyType></Value>
    </Item>
    <Item>
      <Key><string>Volume</string></Key>
      <Value><anyType xsi:type="xsd:float">0.5</anyType></Value>
    </Item>
  </ConfigParameter>
</SaveData>)";

// Tests that need stored data put it on disk before their first save(), because reading, mending
// and converting happen when the service starts.
class SaveInitTest : public SaveServicesTest {};

TEST_F(SaveInitTest, FirstStartUsesTheNewDocumentAndWritesNothing) {
  SaveManager& s = save();
  // A default GameData is not empty: it holds no sugar and one record, labFase01, already open.
  EXPECT_EQ(s.Data, GameData{});
  EXPECT_EQ(s.Data.Levels, (std::vector<LevelInfo>{{"labFase01", true, 0, 0}}));
  EXPECT_TRUE(EventNames().empty());
  EXPECT_FALSE(std::filesystem::exists(prefsFile()));

  // The first pause writes the new document, exactly in its stored form.
  s.ApplicationPause();
  // The data still equal the defaults, yet the first pause writes them: a document that is not in
  // the store yet counts as one to be written.
  EXPECT_EQ(StoredDocument(), kNewDocument);
}

TEST_F(SaveInitTest, AStoredDocumentIsReadAndNotWrittenAgain) {
  // The text is already in stored form, with full records ordered by name (esgoto before lab), so
  // reading it and writing it back can give the same characters.
  const std::string text =
      R"({"Sugar":1250,"Levels":[{"Name":"esgotoFase01","IsOpen":true,"CollectibleMask":1,"BestScore":200},)"
      R"({"Name":"labFase01","IsOpen":true,"CollectibleMask":5,"BestScore":600}]})";
  StoreOnDisk([&](auto& st) { st.Documents().SetString("saveData", text); });
  // Writing the same text again would not show in the contents, so the file's time is compared as
  // well.
  const auto writtenAt = std::filesystem::last_write_time(prefsFile());

  SaveManager& s = save();
  EXPECT_EQ(s.Data.Sugar, 1250);
  EXPECT_EQ(s.Data.Levels, (std::vector<LevelInfo>{{"esgotoFase01", true, 1, 200}, {"labFase01", true, 5, 600}}));
  EXPECT_TRUE(EventNames().empty());
  EXPECT_EQ(std::filesystem::last_write_time(prefsFile()), writtenAt);
  EXPECT_EQ(store().Documents().GetString("saveData"), text);
  // Written back, it is the same text.
  s.Flush();
  EXPECT_EQ(StoredDocument(), text);
}

TEST_F(SaveInitTest, MissingKeysKeepTheNewDocumentsValuesAndUnknownKeysAreSkipped) {
  struct Case {
    const char* text;
    GameData expected;
  };
  // Defaults work at two levels. A missing "Levels" keeps the new document's list with labFase01
  // open, but a record that is present starts from its own defaults, so labFase01 with a score and
  // no "IsOpen" comes out closed.
  const std::vector<Case> cases = {
      {R"({"Sugar":40})", GameData{40, {{"labFase01", true, 0, 0}}}},
      {R"({"Levels":[{"Name":"labFase01","BestScore":90}],"Extra":[1,2]})", GameData{0, {{"labFase01", false, 0, 90}}}},
      {R"({})", GameData{}},
      // A list that leaves out the first level would lock the player out.
      {R"({"Levels":[]})", GameData{0, {{"labFase01", true, 0, 0}}}},
      // Out of order: ordered by name.
      {R"({"Levels":[{"Name":"labFase02","IsOpen":true,"BestScore":10,"CollectibleMask":1},)"
       R"({"Name":"labFase01","IsOpen":true}]})",
       GameData{0, {{"labFase01", true, 0, 0}, {"labFase02", true, 1, 10}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Restart() comes before the text is stored, so that save() brings up a new service that reads
    // this case and not the data of the last one.
    Restart();
    StoreOnDisk([&](auto& st) { st.Documents().SetString("saveData", c.text); });
    EXPECT_EQ(save().Data, c.expected);
    // Gaps, unknown keys and records out of order are no damage, so nothing is reported for them.
    EXPECT_TRUE(EventNames().empty());
  }
}

// Values the game never writes: mended, reported as an unreadable document
// is, and the original text kept beside the mended one.
TEST_F(SaveInitTest, ADocumentWithValuesTheGameNeverWritesIsMendedReportedAndKeptAside) {
  struct Case {
    const char* name;
    std::string text;
    GameData mended;
  };
  // Merging takes the score and the mask from one run: 10 with mask 1 and 70 with mask 6 give 70
  // with 6, not the combined 7. The level stays open because one of its two records says so. For a
  // repeated key the last value counts even if it is lower, 40 after 100, and records without a
  // name are dropped with their scores.
  const std::vector<Case> cases = {
      {"negative sugar", R"({"Sugar":-500})", GameData{0, {{"labFase01", true, 0, 0}}}},
      {"a negative best score", R"({"Sugar":10,"Levels":[{"Name":"labFase01","IsOpen":true,"BestScore":-300}]})",
       GameData{10, {{"labFase01", true, 0, 0}}}},
      {"a record without a name",
       R"({"Levels":[{"IsOpen":true,"BestScore":900},{"Name":"","BestScore":5},{"Name":"labFase01","IsOpen":true}]})",
       GameData{0, {{"labFase01", true, 0, 0}}}},
      {"a repeated key (the last one is read)", R"({"Sugar":5,"Sugar":700})", GameData{700, {{"labFase01", true, 0, 0}}}},
      {"a repeated key inside a record",
       R"({"Levels":[{"Name":"labFase01","IsOpen":true,"BestScore":100,"BestScore":40}]})",
       GameData{0, {{"labFase01", true, 0, 40}}}},
      {"a level listed twice (merged, the better run kept)",
       R"({"Levels":[{"Name":"labFase02","IsOpen":true,"BestScore":10,"CollectibleMask":1},)"
       R"({"Name":"labFase01","IsOpen":true},{"Name":"labFase02","BestScore":70,"CollectibleMask":6}]})",
       GameData{0, {{"labFase01", true, 0, 0}, {"labFase02", true, 6, 70}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // A copy kept aside by the last case would still be in the file and could be taken for this
    // one's, so each case begins without a file.
    std::filesystem::remove(prefsFile());
    StoreOnDisk([&](auto& st) { st.Documents().SetString("saveData", c.text); });
    // The capture has to exist before save(), since the message is logged while the document
    // loads.
    engine::log::Capture log;

    EXPECT_EQ(save().Data, c.mended);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"invalid_data_scheme"}));
    EXPECT_EQ(StoredDocument("saveData.before-repair"), c.text);
    // The mended document is on disk without a pause or Flush. Mending writes at once, together
    // with the copy of the original text.
    EXPECT_EQ(StoredDocument(), SaveDocument::Write(c.mended));
    EXPECT_TRUE(log.Contains("kept under \"saveData.before-repair\"")) << testing::PrintToString(log.Texts());
  }
}

TEST_F(SaveInitTest, AMendedBestScoreBelowZeroPaysNoMoreThanTheRunsOwnScore) {
  StoreOnDisk([](auto& st) {
    st.Documents().SetString("saveData", R"({"Levels":[{"Name":"labFase01","IsOpen":true,"BestScore":-300}]})");
  });
  const std::vector<Assets::Scripts::Model::CandyInfo> candies = {{0, 200}};
  // The reward is what the run adds to the best score. Mended to 0, the record pays 200 - 0 = 200;
  // left at -300, it would have paid 500.
  EXPECT_EQ(save().SetScore("labFase01", candies).SugarReward, 200);
  // Nothing from outside can make an empty run pay either.
  save().Data.Levels[0].BestScore = -50;
  // A run without candies scores 0, which is above -50. By plain subtraction it would pay 50 and
  // count as a new best, so the score in the record must not be used as it stands.
  EXPECT_EQ(save().SetScore("labFase01", {}).SugarReward, 0);
  EXPECT_FALSE(save().SetScore("labFase01", {}).Best);
}

TEST_F(SaveInitTest, ADocumentStoredAsANumberIsUnreadableKeptAsideAndReported) {
  // The key holds a number where a text is expected. The copy kept aside keeps its type, which is
  // why it is read back with GetInt below.
  StoreOnDisk([](auto& st) { st.Documents().SetInt("saveData", 1250); });
  EXPECT_EQ(save().Data, GameData{});
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"invalid_data_scheme"}));
  // A second store opened on the same file shows what really reached the disk, not what the
  // service's store holds in memory.
  engine::io::PreferencesStore onDisk(prefsFile());
  EXPECT_EQ(onDisk.Documents().GetInt("saveData.unreadable"), 1250);
  EXPECT_EQ(onDisk.Documents().GetString("saveData"), kNewDocument);
}

TEST_F(SaveInitTest, AnUnreadablePreferencesFileIsReportedAndTheCopyKeptAsideNamed) {
  std::filesystem::create_directories(prefsFile().parent_path());
  {
    // The inner block closes the stream, so the broken text is in the file before save() opens it.
    std::ofstream out(prefsFile());
    out << R"({"version":1,"documents":{"saveData":)";  // cut short
  }
  engine::log::Capture log;
  EXPECT_EQ(save().Data, GameData{});
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"invalid_data_scheme"}));
  // Here the whole file is at fault and not one document in it, so the file itself is moved aside
  // and its new path is given. The check before the dereference matters, as the path is empty when
  // nothing was moved.
  std::optional<std::filesystem::path> aside = store().MovedAside();
  ASSERT_TRUE(aside);
  EXPECT_TRUE(std::filesystem::exists(*aside));
  EXPECT_TRUE(log.Contains("SaveManager: the preferences file could not be read; it is kept as " + aside->string()))
      << testing::PrintToString(log.Texts());
}

TEST_F(SaveInitTest, AnUnreadableDocumentIsReportedKeptAsideAndReplacedByTheNewOne) {
  // One value of the wrong type refuses the whole document, even where the rest can be read, as
  // with the Sugar of 12 in the first text. 12.5 is not a whole number, and 4294967296 is 2^32,
  // which would turn into 0 if cut to 32 bits. A negative number is of the right type and is
  // mended instead.
  const std::vector<std::string> refused = {
      R"({"Sugar":12,"Levels":[{"Name":"labFase01")",  // cut short
      R"(not json at all)",
      R"([1,2,3])",
      R"({"Sugar":"many"})",
      R"({"Sugar":12.5})",
      R"({"Sugar":4294967296})",
      R"({"Levels":{"Name":"labFase01"}})",
      R"({"Levels":[{"Name":7}]})",
      R"({"Levels":[{"IsOpen":"yes"}]})",
      R"({"Levels":[3]})",
  };
  for (const std::string& text : refused) {
    SCOPED_TRACE(text);
    Restart();
    // Without this the copy of the last case would hold the name "saveData.unreadable", and this
    // one would be stored under a numbered name.
    std::filesystem::remove(prefsFile());
    StoreOnDisk([&](auto& st) { st.Documents().SetString("saveData", text); });
    engine::log::Capture log;

    SaveManager& s = save();
    EXPECT_EQ(s.Data, GameData{});
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"invalid_data_scheme"}));
    // The event carries no parameters, unlike the migration event, which names the version it came
    // from.
    EXPECT_EQ(platform::Analytics::Instance().Events().front().parameters.size(), 0u);
    // The new document is on disk, and the text that could not be read is
    // still there beside it.
    EXPECT_EQ(StoredDocument(), kNewDocument);
    EXPECT_EQ(StoredDocument("saveData.unreadable"), text);
    EXPECT_TRUE(log.Contains("kept under \"saveData.unreadable\"")) << testing::PrintToString(log.Texts());
  }
}

TEST_F(SaveInitTest, ASecondUnreadableDocumentDoesNotReplaceTheFirstOneKeptAside) {
  StoreOnDisk([](auto& st) {
    st.Documents().SetString("saveData", "{broken 2");
    // The name is already taken by an earlier copy. That one stays as it is and the new copy gets
    // ".2", so neither text is lost.
    st.Documents().SetString("saveData.unreadable", "{broken 1");
  });
  save();
  EXPECT_EQ(StoredDocument("saveData.unreadable"), "{broken 1");
  EXPECT_EQ(StoredDocument("saveData.unreadable.2"), "{broken 2");
}

TEST_F(SaveInitTest, TheLegacyDocumentIsConvertedOnceAndDeleted) {
  // The legacy document lies among the plain preferences and the new one among the documents. Both
  // use the key "saveData", so the two can exist side by side.
  StoreOnDisk([](auto& st) { st.Plain().SetString("saveData", kLegacyDocument); });

  SaveManager& s = save();
  // The records come out ordered by name although the legacy list has labFase02 first, and each
  // score keeps its own mask.
  EXPECT_EQ(s.Data.Levels, (std::vector<LevelInfo>{{"labFase01", true, 3, 300}, {"labFase02", true, 0, 120}}));
  EXPECT_EQ(s.Data.Sugar, 420);
  ASSERT_EQ(platform::Analytics::Instance().Events().size(), 1u);
  EXPECT_EQ(platform::Analytics::Instance().Events()[0],
            (platform::AnalyticsEvent{"data_migration", {{"version_from", "0"}}}));
  {
    engine::io::PreferencesStore onDisk(prefsFile());
    // The old key is gone from the disk right after the load, with no pause in between. If it
    // stayed, the next start would convert it again.
    EXPECT_FALSE(onDisk.Plain().HasKey("saveData"));
  }
  EXPECT_EQ(StoredDocument(),
            R"({"Sugar":420,"Levels":[{"Name":"labFase01","IsOpen":true,"CollectibleMask":3,"BestScore":300},)"
            R"({"Name":"labFase02","IsOpen":true,"CollectibleMask":0,"BestScore":120}]})");

  // The next start reads the converted document: no second conversion, no
  // second payment of sugar.
  s.StoreSugar(50);
  s.ApplicationQuit();
  Restart();
  // This is the 420 from the conversion plus the 50 stored before the quit. A second conversion
  // would have replaced or added to it.
  EXPECT_EQ(save().Data.Sugar, 470);
  EXPECT_TRUE(EventNames().empty());
}

TEST_F(SaveInitTest, AConvertedDocumentDoesNotSilentlyReplaceAStoredOne) {
  const std::string current = R"({"Sugar":900,"Levels":[]})";
  StoreOnDisk([&](auto& st) {
    st.Plain().SetString("saveData", kLegacyDocument);
    // With both documents present the legacy one wins: the sugar is 420 and not 900. The document
    // it replaces is kept under its own name, so that progress can still be found.
    st.Documents().SetString("saveData", current);
  });
  EXPECT_EQ(save().Data.Sugar, 420);
  EXPECT_EQ(StoredDocument("saveData.before-migration"), current);
}

TEST_F(SaveInitTest, AnUnreadableLegacyDocumentIsLoggedReportedKeptAsideAndDeleted) {
  struct Case {
    const char* name;
    std::string xml;
  };
  // One bad piece refuses the whole legacy document. In the nil case the record before it reads
  // well, with a score of 300, and still neither the level nor its sugar is taken over.
  const std::vector<Case> cases = {
      {"malformed", "<SaveData><LevelData>"},
      {"another root", "<Options><LevelData/></Options>"},
      {"no level list", "<SaveData><ConfigParameter/></SaveData>"},
      {"a flag that is no flag", "<SaveData><LevelData><LevelInfo><IsOpen>yes</IsOpen></LevelInfo></LevelData></SaveData>"},
      {"a score that is no number",
       "<SaveData><LevelData><LevelInfo><BestScore>lots</BestScore></LevelInfo></LevelData></SaveData>"},
      {"an item without its key",
       "<SaveData><LevelData/><ConfigParameter><Item><Value>1</Value></Item></ConfigParameter></SaveData>"},
      {"a settings key twice",
       "<SaveData><LevelData/><ConfigParameter>"
       "<Item><Key><string>a</string></Key><Value><anyType>1</anyType></Value></Item>"
       "<Item><Key><string>a</string></Key><Value><anyType>2</anyType></Value></Item>"
       "</ConfigParameter></SaveData>"},
      // The serializer fails on a comment inside a value, and the older
      // version's conversion on a nil item of its list.
      {"a comment inside a value",
       "<SaveData><LevelData><LevelInfo><Name>labFase01</Name><BestScore>3<!-- was 5 -->00</BestScore>"
       "</LevelInfo></LevelData></SaveData>"},
      {"a nil level item",
       R"(<SaveData xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><LevelData>)"
       "<LevelInfo><Name>labFase01</Name><BestScore>300</BestScore></LevelInfo>"
       R"(<LevelInfo i:nil="true" /></LevelData></SaveData>)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    std::filesystem::remove(prefsFile());
    StoreOnDisk([&](auto& st) { st.Plain().SetString("saveData", c.xml); });
    engine::log::Capture log;

    EXPECT_EQ(save().Data, GameData{});
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"invalid_data_scheme"}));
    // The failure must leave at least one message at the Info level, next to the analytics event.
    EXPECT_FALSE(log.Texts(engine::log::Level::Info).empty());
    engine::io::PreferencesStore onDisk(prefsFile());
    EXPECT_FALSE(onDisk.Plain().HasKey("saveData"));
    // The copy stays among the plain preferences, where the legacy text came from, while the new
    // document goes among the documents. With the old key removed, the next start does not try the
    // same text again.
    EXPECT_EQ(onDisk.Plain().GetString("saveData.unreadable"), c.xml);
    EXPECT_EQ(onDisk.Documents().GetString("saveData"), kNewDocument);
  }
}

TEST_F(SaveInitTest, AFailedConversionKeepsTheProgressOfThisVersion) {
  StoreOnDisk([](auto& st) {
    // A conversion that fails falls through to the document already stored, so the 777 is kept.
    // The failure is still reported, although the data in use are sound.
    st.Plain().SetString("saveData", "<SaveData>");
    st.Documents().SetString("saveData", R"({"Sugar":777})");
  });
  EXPECT_EQ(save().Data.Sugar, 777);
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"invalid_data_scheme"}));
  // The stored text now has the level list that the short document left out: after the failed
  // conversion the data are written in full at once.
  EXPECT_EQ(StoredDocument(), R"({"Sugar":777,"Levels":[{"Name":"labFase01","IsOpen":true,"CollectibleMask":0,"BestScore":0}]})");
}

TEST_F(SaveInitTest, LegacyDetailsTheOldSerializerAllowed) {
  // Missing children keep their defaults, unknown ones are skipped, an
  // empty settings dictionary is fine, and a byte-order mark is no fault.
  StoreOnDisk([](auto& st) {
    // The spaces around 120 do not count, and the unknown Stars child is passed over. With no
    // IsOpen the level stays closed though it has a score, and labFase01 is added open because the
    // list lacks it.
    st.Plain().SetString("saveData",
                         "\xEF\xBB\xBF<SaveData><LevelData><LevelInfo><Name>aeroFase03</Name><Stars>2</Stars>"
                         "<BestScore> 120 </BestScore></LevelInfo></LevelData><ConfigParameter /></SaveData>");
  });
  SaveManager& s = save();
  EXPECT_EQ(s.Data.Levels, (std::vector<LevelInfo>{{"aeroFase03", false, 0, 120}, {"labFase01", true, 0, 0}}));
  EXPECT_EQ(s.Data.Sugar, 120);
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"data_migration"}));
}

TEST_F(SaveInitTest, ALegacyValueIsItsWholeTextAndARepeatedChildCountsOnce) {
  // Text and CDATA pieces make one value; of a child given twice the
  // first is read and the second passed over unread.
  StoreOnDisk([](auto& st) {
    // The name is put together from "lab", "Fase", "0" and "2", and the score from "2", "5" and
    // "0", which makes 250. The second BestScore is no number and would refuse the document if it
    // were read; the second Name would turn the level into labFase09.
    st.Plain().SetString("saveData",
                         "<SaveData><LevelData><LevelInfo><Name>lab<![CDATA[Fase]]>0<![CDATA[2]]></Name>"
                         "<BestScore>2<![CDATA[5]]>0</BestScore><BestScore>not read</BestScore>"
                         "<Name>labFase09</Name><IsOpen>true</IsOpen></LevelInfo></LevelData></SaveData>");
  });
  SaveManager& s = save();
  EXPECT_EQ(s.Data.Levels, (std::vector<LevelInfo>{{"labFase01", true, 0, 0}, {"labFase02", true, 0, 250}}));
  EXPECT_EQ(s.Data.Sugar, 250);
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"data_migration"}));
}

}  // namespace
