// StoreWatch: tells the player of the stores' troubles: damaged files once, failed saves in a fading message.
#include "wordSearch/shell/StoreWatch.h"

#include <cstdio>
#include <utility>

#include "libs/ui/LuPopupFadeMessage.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/runtime/Runtime.h"
#include "wordSearch/Globals.h"
#include "wordSearch/model/persistence/GameState.h"

namespace wordSearch {

StoreWatch::StoreWatch(platform::DisplayObjectContainer& home, std::span<GameState* const> stores) {
    if (auto clip = platform::Runtime::current().library().instantiate("FadeMessage")) {
        clip->setX((Globals::MOVIE_WIDTH - clip->width()) / 2);
        clip->setY(Globals::BOTTOM_Y - clip->height() - SAVE_FAILURE_NOTICE_MARGIN);
        home.addChild(clip);
        mSaveFailureMessage = std::make_shared<lu::LuPopupFadeMessage>(clip);
        mSaveFailureMessage->hide();
    }
    for (GameState* store : stores) {
        store->setSaveFailureHandler([this](const std::string&, const std::string& reason) { onSaveFailed(reason); });
        if (!store->currentFileDamaged()) continue;
        const auto& kept = store->keptDamagedCopy();
        const std::string line = "Your " + store->contents() + " could not be read; " +
                                 (kept ? "the file was kept as " + *kept + "."
                                       : "the file was left where it was and will not be overwritten.");
        std::fprintf(stderr, "warning: %s\n", line.c_str());
        mDamagedFilesNotice += (mDamagedFilesNotice.empty() ? "" : "\n") + line;
    }
}

StoreWatch::~StoreWatch() = default;

std::string StoreWatch::takeDamagedFilesNotice() { return std::exchange(mDamagedFilesNotice, std::string()); }

void StoreWatch::onSaveFailed(const std::string& reason) {
    // Standard error has the file and the reason already (the storage folder says so).
    auto& rt = platform::Runtime::current();
    const double now = rt.getTimer();
    if (mLastSaveFailureNotice && now - *mLastSaveFailureNotice < SAVE_FAILURE_NOTICE_INTERVAL_MILISECONDS) return;
    mLastSaveFailureNotice = now;
    // Shown at the next tick, on top of whatever the save was part of (a screen being added).
    std::weak_ptr<lu::LuPopupFadeMessage> message = mSaveFailureMessage;
    rt.post([message, text = SAVE_FAILURE_TEXT + reason] {
        if (auto shown = message.lock()) shown->showMessageAndFadeOut(text, SAVE_FAILURE_NOTICE_SECONDS);
    });
}

}  // namespace wordSearch
