// "Add a list…" where the desktop has no file dialog: the game's own field for a path, typed
// and answered with the keys, each path read as a file chosen in a dialog would be.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../GameFixture.h"
#include "wordSearch/model/persistence/GameState.h"
#include "wordSearch/model/wordlists/WordListLibrary.h"
#include "libs/ui/KeyboardNavigation.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/headless/ScriptRunner.h"
#include "support/ScopedEnv.h"
#include "wordSearch/model/codes/BoardDealer.h"
#include "wordSearch/model/wordlists/WordListLibrary.h"
#include "wordSearch/screens/BoardSourceController.h"
#include "wordSearch/screens/FilePathPopup.h"
#include "wordSearch/screens/PreGameScreenController.h"

namespace wordSearch::testing {
namespace {

namespace fs = std::filesystem;

// Every test starts with the path popup open above the words popup, reached by the same clicks a
// player makes. A failed assertion in SetUp keeps the test body from running on a screen that
// never opened.
class FilePathPopupTest : public GameFixture {
protected:
    void SetUp() override {
        startGame();
        activate();
        click("TitleScreen/btn_start");
        ticks(15);
        click("PreGameScreen/btn_wordSource");
        ASSERT_TRUE(source().isSourcePopupOpen());
        // Has to come before the click on the add button, since it is during that click that the
        // game finds there is no dialog and opens its own popup.
        mDevice->scriptNoOpenDialog();
        click("PreGameScreen/mc_wordSourcePopup/btn_addList");
        ASSERT_TRUE(popup().isOpen()) << "no dialog: the game asks for the path itself";
    }
    // Plays keys and ticks through the running game, so they take the same path as real input. A
    // failed script reports the runner's error text; the assertion leaves this helper only, and
    // the calling test goes on.
    void run(const std::string& script) {
        std::ostringstream out, err;
        platform::ScriptRunner runner(*mRuntime, *mDevice, out, err);
        std::istringstream in(script);
        ASSERT_EQ(runner.run(in, "path.txt"), 0) << err.str();
    }
    BoardSourceController& source() const { return mGame->preGameScreen()->boardSource(); }
    const FilePathPopup& popup() const { return source().pathPopup(); }
    std::shared_ptr<platform::TextField> field(const char* name) const {
        return std::dynamic_pointer_cast<platform::TextField>(
            node(std::string("PreGameScreen/") + FilePathPopup::NAME + "/" + name));
    }
    /// Puts `path` in the field (typing is tested on its own) and presses Return.
    void enter(const std::string& path) {
        field("textField_path")->setText(path);
        run("key Return\ntick 2\n");
    }
    std::string problem() const { return field("textField_pathMessage")->text(); }
    /// The list the settings choose, as the kept lists in the storage folder hold it.
    std::optional<KeptWordList> chosenList() const {
        // Opens the lists anew from storage instead of asking the game, so a list counts only if
        // it was really saved. A slot of 0 or less means that no kept list is chosen.
        const int slot = mGame->gameState()->getState(GameState::STATE_WORD_SOURCE).asInt();
        const WordListLibrary lists(mRuntime->storage());
        const KeptWordList* list = slot > 0 ? lists.find(slot) : nullptr;
        // Returns a copy because the pointer leads into `lists`, which ends with this function.
        return list ? std::optional<KeptWordList>(*list) : std::nullopt;
    }
};

TEST_F(FilePathPopupTest, TheFieldTypesAndEscapeCancelsWithNothingAdded) {
    EXPECT_EQ(mRuntime->stage().focus(), field("textField_path").get()) << "ready for typing";
    // Backspace removes the x. The Space that follows is a bare key press without text, so it adds
    // no character, and it must not press a button while the field has the focus.
    run("type ~/my lists/x\nkey Backspace\nkey Space\n");
    EXPECT_EQ(field("textField_path")->text(), "~/my lists/") << "the field keeps its typing keys";
    EXPECT_TRUE(popup().isOpen()) << "Space pressed no button";
    // Only the top scope is asked for, so the buttons of the words popup underneath must not
    // appear in the ring.
    auto& keys = *mGame->keyboard();
    std::vector<std::string> order;
    for (const auto& n : keys.focusables(*keys.topScope())) order.push_back(n->name());
    EXPECT_EQ(order, (std::vector<std::string>{"btn_pathAdd", "btn_pathCancel"}))
        << "Tab rings the popup's own buttons, its main action first";
    run("key Escape\ntick 2\n");
    EXPECT_FALSE(popup().isOpen());
    EXPECT_EQ(mRuntime->stage().focus(), nullptr) << "the closed popup's field takes no more typing";
    EXPECT_TRUE(source().isSourcePopupOpen()) << "Escape closed the path popup only";
    EXPECT_FALSE(chosenList());
    EXPECT_FALSE(stored("wordList1.txt"));
}

TEST_F(FilePathPopupTest, APathThatGivesNoFileIsRefusedInThePopupWithTheTextKept) {
    fs::create_directories(mRoot / "lists");
    // One byte over the limit is the smallest file to be refused. The unnamed stream closes at the
    // end of the statement, so the file is complete before the game reads it.
    std::ofstream(mRoot / "lists" / "big.txt") << std::string(platform::Device::MAX_OPENED_FILE + 1, 'a');
    struct Case {
        std::string typed;
        std::string problem;
    };
    const Case cases[] = {
        {"", BoardSourceController::NO_PATH_TEXT},
        {"   ", BoardSourceController::NO_PATH_TEXT},
        {(mRoot / "lists" / "missing.txt").string(), "missing.txt cannot be read: No such file or directory"},
        {(mRoot / "lists").string(), "lists is a folder"},
        {(mRoot / "lists" / "big.txt").string(), "big.txt is larger than 256 KB"},
    };
    for (const Case& c : cases) {
        // The cases share one popup: each refusal has to leave it open, or the next path would
        // have no field to go into. Replacing the whole text also clears what the case before left
        // there.
        enter(c.typed);
        EXPECT_TRUE(popup().isOpen()) << '"' << c.typed << '"';
        EXPECT_EQ(problem(), c.problem);
        EXPECT_EQ(field("textField_path")->text(), c.typed) << "what was typed stays to be mended";
    }
    EXPECT_FALSE(chosenList());
}

TEST_F(FilePathPopupTest, AReadablePathKeepsTheListAndClosesThePopup) {
    // Points the home folder at the test's own root, so that "~/" leads to the file written below
    // and not to the real home of whoever runs the test.
    testSupport::ScopedEnv home("HOME", mRoot.c_str());
    std::ofstream(mRoot / "sweets.txt") << "toffee\nfudge\nnougat\nlollipop\n";
    enter("~/sweets.txt");
    EXPECT_FALSE(popup().isOpen());
    ASSERT_TRUE(chosenList());
    // The list takes its name from the file, without folder or extension: "~/sweets.txt" becomes
    // "sweets".
    EXPECT_EQ(chosenList()->name, "sweets");
    EXPECT_TRUE(stored("wordList1.txt"));
    EXPECT_NE(source().reportText().find("sweets: 4 words fit"), std::string::npos) << source().reportText();
}

// The file can be read, so the path popup has done its part and closes; the refusal comes later,
// from the content. The length of 16 is given outright because the bytes include zeros, where a
// plain C string would end.
TEST_F(FilePathPopupTest, AFileTheListsRefuseClosesThePopupAndTheReportSaysWhy) {
    // A regular file within the cap, read whole, that is no text.
    std::ofstream(mRoot / "picture.png", std::ios::binary) << std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
    enter((mRoot / "picture.png").string());
    EXPECT_FALSE(popup().isOpen());
    EXPECT_FALSE(chosenList());
    // rfind with position 0 looks at the start of the text only, so the report must begin with the
    // reason, whatever follows it.
    EXPECT_EQ(source().reportText().rfind(WordListLibrary::NOT_TEXT_TEXT, 0), 0u) << source().reportText();
}

TEST_F(FilePathPopupTest, LeavingTheWordsPopupTakesThePathPopupWithIt) {
    // A single update() has to close the popup and release the focus. A field that kept it would
    // go on taking keys while no longer on show.
    source().update();
    EXPECT_FALSE(popup().isOpen());
    EXPECT_EQ(mRuntime->stage().focus(), nullptr);
}

}  // namespace
}  // namespace wordSearch::testing
