/*
 * Checks that sound banks are read from JSON as expected: the game's own file must load with the
 * ids and categories listed here, and faulty texts must be refused with a message that points to
 * the fault. Parse and LoadFile both give back an optional-like result and fill an error string,
 * so each test checks the result before looking inside the bank.
 */
#include "engine/audio/sound_bank.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(SoundBankTest, TheGamesBankLoadsWithItsFourCategories) {
  std::string error;
  // The path is joined by the compiler from two adjacent literals, so TDQ_SOURCE_DIR must be
  // defined as a quoted string.
  auto bank = SoundBank::LoadFile(TDQ_SOURCE_DIR "/assets/sounds/bank.json", error);
  ASSERT_TRUE(bank) << error;
  // Compares the order as well as the names.
  EXPECT_EQ(bank->categories(), (std::vector<std::string>{"Seleciona", "Objetos", "AcoesPersonagens", "Music"}));
  for (const char* id : {"Manivela", "ManivelaPosicao", "Batida", "PortaPedra", "Corrente", "Esteira", "EsteiraFadeOut",
                         "Splash2", "ColetavelAnim", "ColetavelFim", "Score", "Jump", "Swallow", "Cospe", "Kick",
                         "Pezinho", "Tuxa", "Druv", "Qub", "TuxaDruv", "TuxaQub", "DruvQub", "TuxaDruvQub"})
    EXPECT_NE(bank->Find(id), nullptr) << id;
  EXPECT_EQ(bank->Find("Tuxa")->category, "Seleciona");
  EXPECT_TRUE(bank->Find("Esteira")->loop);
  EXPECT_EQ(bank->PathOf(*bank->Find("Batida")).filename(), "batida.ogg");
}

// A sound is named by its id once that is known, and by its index before: the entry without an id
// is reported as "sound 0".
TEST(SoundBankTest, BadBanksAreRefusedNamingTheSoundAndField) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {R"([])", "expected an object with a \"sounds\" list"},
      {R"({"sounds": [{"file": "a.ogg", "category": "Objetos"}]})", "sound 0: \"id\" is missing"},
      {R"({"sounds": [{"id": "A", "category": "X"}, {"id": "A", "category": "X"}]})", "sound \"A\": listed twice"},
      {R"({"sounds": [{"id": "A", "file": "../../etc/passwd", "category": "X"}]})", "inside the sounds folder"},
      {R"({"sounds": [{"id": "A", "file": "/etc/passwd", "category": "X"}]})", "inside the sounds folder"},
      {R"({"sounds": [{"id": "A", "file": "a\\..\\b.ogg", "category": "X"}]})", "inside the sounds folder"},
      {R"({"sounds": [{"id": "A"}]})", "sound \"A\": \"category\" is missing"},
      {R"({"categories": ["Objetos"], "sounds": [{"id": "A", "category": "Musica"}]})", "unknown category \"Musica\""},
      {R"({"sounds": [{"id": "A", "category": "X", "length": -1}]})", "\"length\" must be a number of seconds"},
      {R"({"sounds": [{"id": "A", "category": "X", "loop": "yes"}]})", "\"loop\" must be true or false"},
      {R"({"sounds": [{"id": "A", "category": "X", "volume": 3}]})", "\"volume\" must be a number from 0 to 1"},
      {R"({"categories": "Objetos", "sounds": []})", "\"categories\" must be a list"},
      {R"({"sounds": [{"id": "A", "category": "X", "length": "2"}]})", "\"length\" must be a number of seconds"},
      {R"({"sounds": [)", "not valid JSON"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(SoundBank::Parse(c.text, "/s", error)) << c.text;
    // Looks for a fragment, so the wording around it may change without breaking the case.
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
  }
}

TEST(SoundBankTest, ABankWithoutACategoryListTakesTheCategoriesItUses) {
  std::string error;
  // A key written twice counts as its last value.
  auto bank = SoundBank::Parse(R"({"sounds": [{"id": "A", "category": "Musica", "category": "Objetos"}]})", "/s", error);
  ASSERT_TRUE(bank) << error;
  EXPECT_EQ(bank->categories(), std::vector<std::string>{"Objetos"});
  // The entry gives no length, so this is the default of one second.
  EXPECT_EQ(bank->Find("A")->length, 1.0);
  EXPECT_EQ(bank->Find("B"), nullptr);
}

}  // namespace
