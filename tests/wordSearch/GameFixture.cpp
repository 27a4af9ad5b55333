// A real Game on the headless back end, with its own storage folder and asset folder.
#include "GameFixture.h"

#include <unistd.h>

#include "platform/assets/AssetLibrary.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"
#include "wordSearch/Globals.h"
#include "libs/ui/QuestionDialog.h"
#include "libs/utils/ClipUtil.h"
#include "platform/display/TextField.h"
#include "support/Showing.h"
#include "wordSearch/screens/BoardScreenController.h"
#include "wordSearch/shell/LeavingGuard.h"

namespace wordSearch::testing {

namespace fs = std::filesystem;

namespace {

// Makes the running test's name fit for a folder name, for example
// "GameFlow_HelpOverTheTitleAndBack". It needs a test to be in progress, which holds while
// GoogleTest constructs a fixture.
std::string testName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    // A parameterised test has slashes in its name, and each would add a folder level to mRoot.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

}  // namespace

// The process id and the test name together keep tests apart that run at the same time in separate
// processes.
GameFixture::GameFixture()
    : mRoot(fs::temp_directory_path() / ("ws-game-" + std::to_string(getpid()) + "-" + testName())) {
    // Process ids are reused, so a run that was cut short may have left a folder of this very
    // name.
    fs::remove_all(mRoot);
    mAssets = mRoot / "assets";
    mStorage = mRoot / "storage";
    fs::create_directories(mStorage);
}

// The order matters: the game leaves the stage while the runtime that holds the stage still lives,
// and the runtime goes before the globals are reset. mDevice points into the runtime and must not
// be used after that.
GameFixture::~GameFixture() {
    if (mGame && mGame->parent()) mGame->parent()->removeChild(mGame.get());
    mGame.reset();
    mRuntime.reset();
    Globals::reset();
    // With an error code, a folder that can't be removed is ignored; an exception leaving a
    // destructor would end the whole test program.
    std::error_code ec;
    fs::remove_all(mRoot, ec);
}

void GameFixture::makeRuntime(platform::HeadlessConfig config,
                              const std::function<void(const fs::path&)>& editAssets) {
    // The fonts are shared; everything else is copied so that a test may break it.
    fs::create_directories(mAssets);
    // Because "fonts" is a link, an `editAssets` that writes below it would change the build's own
    // folder, and so every other test.
    for (const auto& entry : fs::directory_iterator(WS_TEST_ASSET_DIR)) {
        if (entry.path().filename() == "fonts")
            fs::create_directory_symlink(entry.path(), mAssets / "fonts");
        else
            fs::copy(entry.path(), mAssets / entry.path().filename(), fs::copy_options::recursive);
    }
    // The edit comes before the runtime and the library read the folder, so that they see the
    // changed copy.
    if (editAssets) editAssets(mAssets);

    auto device = std::make_unique<platform::HeadlessDevice>(config);
    // The pointer is taken before the device is moved into the runtime, which owns it from then
    // on.
    mDevice = device.get();
    platform::RuntimeOptions options;
    options.assetDir = mAssets;
    options.storageDir = mStorage;
    mRuntime = std::make_unique<platform::Runtime>(std::move(device), options);
    platform::Renderer::useFontFolder(mAssets / "fonts");
    mRuntime->library().loadFolder(mAssets / "library");
}

void GameFixture::addGame() {
    mGame = std::make_shared<Game>();
    mRuntime->stage().addChild(mGame);
}

void GameFixture::startGame(platform::HeadlessConfig config,
                            const std::function<void(const fs::path&)>& editAssets) {
    makeRuntime(std::move(config), editAssets);
    addGame();
    // game.xml, its fallback, the dictionary and the music arrive one tick after another.
    ticks(5);
}

// Ticks first and looks afterwards. Running out of ticks is no failure here, so the caller has to
// check that the board is ready.
void GameFixture::ticksUntilBoardIsReady(int most) {
    for (int i = 0; i < most; ++i) {
        ticks(1);
        if (mGame && mGame->boardScreen() && mGame->boardScreen()->isDoneGeneratingBoard()) return;
    }
}

void GameFixture::closeBoardTooltips() {
    for (const char* tooltip : {"BoardScreen/mc_tooltip", "BoardScreen/mc_tooltipWordListScroll"}) {
        if (testSupport::showing(node(tooltip))) {
            click(std::string(tooltip) + "/btn_close");
            ticks(1);
        }
    }
}

void GameFixture::answerLeaving(const std::string& label) {
    LeavingGuard* guard = mGame ? mGame->leavingGuard() : nullptr;
    ASSERT_TRUE(guard && guard->isAsking()) << "no question is asked";
    for (int i = 0; i < lu::QuestionDialog::MAX_ANSWERS; ++i) {
        lu::LuButton* button = guard->dialog().answerButton(i);
        // Answer slots without a button or without a label field are passed over.
        auto field = button ? lu::ClipUtil::getTextField(button->getClip().get(), "textField_label") : nullptr;
        if (field && field->text() == label) {
            const auto clip = button->getClip();
            const platform::Rectangle bounds = clip->getBounds(nullptr);
            mRuntime->stage().handlePointerDown(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
            mRuntime->stage().handlePointerUp(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
            return;
        }
    }
    FAIL() << "no answer " << label;
}

void GameFixture::ticks(int n) { platform::stepTicks(*mRuntime, *mDevice, n); }

void GameFixture::activate() { mRuntime->application().handleActivate(); }

void GameFixture::deactivate() { mRuntime->application().handleDeactivate(); }

std::shared_ptr<platform::DisplayObject> GameFixture::node(const std::string& path) const {
    return platform::findByPath(*mGame, path);
}

// The pointer goes to a place and not to the node itself, so whatever lies on top at that point
// gets the click. A hidden node is not refused.
void GameFixture::click(const std::string& path) {
    auto target = node(path);
    ASSERT_TRUE(target) << "no node at " << path;
    auto& stage = mRuntime->stage();
    platform::Rectangle b = target->getBounds(&stage);
    double x = b.x + b.width / 2, y = b.y + b.height / 2;
    stage.handlePointerMove(x, y);
    stage.handlePointerDown(x, y);
    stage.handlePointerUp(x, y);
}

bool GameFixture::stored(const std::string& name) const { return fs::exists(mStorage / name); }

}  // namespace wordSearch::testing
