// Util and ClipUtil: text formatting tables and display helpers.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <ostream>

#include "libs/utils/ClipUtil.h"
#include "libs/utils/Util.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace {

using lu::ClipUtil;
using lu::Util;
using namespace std::chrono;

// ---- formatDate ----

struct DateCase {
    year_month_day date;
    std::string text;
    // GoogleTest prints a parameter through this operator, so a failing case is reported by its
    // expected text instead of as raw bytes.
    friend std::ostream& operator<<(std::ostream& os, const DateCase& c) { return os << c.text; }
};

class FormatDate : public ::testing::TestWithParam<DateCase> {};

TEST_P(FormatDate, MonthNameTwoDigitDayAndFullYear) {
    EXPECT_EQ(Util::formatDate(GetParam().date), GetParam().text);
}

// Days below ten keep a leading zero (5 becomes "05") and months are written in full. The last
// case is a leap day, which is a valid date only because 2020 has a 29 February.
INSTANTIATE_TEST_SUITE_P(Cases, FormatDate,
                         ::testing::Values(DateCase{2024y / March / 5, "March 05, 2024"},
                                           DateCase{2023y / January / 1, "January 01, 2023"},
                                           DateCase{1999y / December / 31, "December 31, 1999"},
                                           DateCase{2012y / September / 10, "September 10, 2012"},
                                           DateCase{2020y / February / 29, "February 29, 2020"}));

// ---- getTimeStringFromMiliseconds ----

struct DurationCase {
    int32_t ms;
    std::string text;
    friend std::ostream& operator<<(std::ostream& os, const DurationCase& c) { return os << c.ms << " ms"; }
};

class Duration : public ::testing::TestWithParam<DurationCase> {};

TEST_P(Duration, MinutesColonSeconds) { EXPECT_EQ(Util::getTimeStringFromMiliseconds(GetParam().ms), GetParam().text); }

// Milliseconds are cut off, not rounded: 999 still shows "00:00" and 59999 shows "00:59". There is
// no hours field, so minutes grow past two digits: 6000000 ms is 6000 s, or "100:00". INT32_MAX is
// 2147483 whole seconds, which is 35791 minutes (2147460 s) and 23 seconds.
INSTANTIATE_TEST_SUITE_P(Cases, Duration,
                         ::testing::Values(DurationCase{0, "00:00"}, DurationCase{999, "00:00"},
                                           DurationCase{61000, "01:01"}, DurationCase{59999, "00:59"},
                                           DurationCase{600000, "10:00"}, DurationCase{3599999, "59:59"},
                                           DurationCase{6000000, "100:00"}, DurationCase{6061500, "101:01"},
                                           DurationCase{INT32_MAX, "35791:23"}));

TEST(Duration, OfStoredSecondsIsClampedToWhatTheClockShows) {
    struct Case {
        double seconds;
        const char* text;
    };
    // 205.9 s is 3 minutes and 25.9 s, and the fraction is dropped. A negative value shows zero,
    // while 1e300 stops at the text that INT32_MAX milliseconds gives. Infinity does not count as
    // a very large number here: like NaN, it shows "00:00".
    for (const Case& c : {Case{205.9, "03:25"}, Case{0, "00:00"}, Case{-4, "00:00"}, Case{1e300, "35791:23"},
                          Case{std::numeric_limits<double>::infinity(), "00:00"}, Case{std::nan(""), "00:00"}}) {
        // Names the input in a failure message, since all the cases share one assertion.
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(Util::getTimeStringFromSeconds(c.seconds), c.text);
    }
}

// ---- ClipUtil ----

TEST(ClipUtil, RemoveFromParentReportsWhetherThereWasOne) {
    auto parent = std::make_shared<platform::Sprite>();
    auto child = std::make_shared<platform::Sprite>();
    parent->addChild(child);
    EXPECT_TRUE(ClipUtil::removeFromParent(child));
    EXPECT_EQ(child->parent(), nullptr);
    // The first call has already cleared the parent, so a repeat finds nothing to remove and
    // returns false, as a null child does.
    EXPECT_FALSE(ClipUtil::removeFromParent(child));
    EXPECT_FALSE(ClipUtil::removeFromParent(nullptr));
}

/// parent > [a > [a1, a2 > [a2x]], b (a shape)]
struct Tree {
    // b is added after a and so lies above it, which the isOnTop test depends on.
    Tree() {
        parent->addChild(a);
        parent->addChild(b);
        a->addChild(a1);
        a->addChild(a2);
        a2->addChild(a2x);
    }
    // These initializers run before the constructor body, so the nodes exist when they are linked.
    // Holding every node here also keeps it alive after it is detached, so the tests can still
    // inspect it.
    std::shared_ptr<platform::Sprite> parent = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Sprite> a = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Shape> b = std::make_shared<platform::Shape>();
    std::shared_ptr<platform::Sprite> a1 = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Sprite> a2 = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Sprite> a2x = std::make_shared<platform::Sprite>();
};

TEST(ClipUtil, RemoveAllChildrenKeepsGrandchildrenUnlessRecursive) {
    Tree t;
    // Only the direct links are cut: a and b leave the parent, while a keeps a1 and a2, and a2
    // keeps a2x.
    ClipUtil::removeAllChildren(t.parent.get());
    EXPECT_EQ(t.parent->numChildren(), 0);
    EXPECT_EQ(t.a->numChildren(), 2);
    EXPECT_EQ(t.a2->numChildren(), 1);

    // A fresh tree is needed because the first one has already been taken apart at the top.
    Tree r;
    ClipUtil::removeAllChildren(r.parent.get(), true);
    EXPECT_EQ(r.parent->numChildren(), 0);
    EXPECT_EQ(r.a->numChildren(), 0);
    EXPECT_EQ(r.a2->numChildren(), 0);
    EXPECT_EQ(r.a2x->parent(), nullptr);
    EXPECT_EQ(r.b->parent(), nullptr);

    ClipUtil::removeAllChildren(nullptr, true);  // nothing
}

TEST(ClipUtil, IsOnTopAndTypedChildren) {
    Tree t;
    EXPECT_TRUE(ClipUtil::isOnTop(t.b.get()));
    EXPECT_FALSE(ClipUtil::isOnTop(t.a.get()));
    // The root has no parent, so there are no siblings to be above and the answer is false.
    EXPECT_FALSE(ClipUtil::isOnTop(t.parent.get()));
    t.a->setName("mc_a");
    t.b->setName("textField_b");
    EXPECT_EQ(ClipUtil::getChild<platform::Sprite>(t.parent.get(), "mc_a"), t.a);
    EXPECT_EQ(ClipUtil::getTextField(t.parent.get(), "textField_b"), nullptr);  // a shape, not a field
    EXPECT_EQ(ClipUtil::getClip(t.parent.get(), "mc_a"), nullptr);             // a sprite, not a clip
    EXPECT_EQ(ClipUtil::getClip(nullptr, "mc_a"), nullptr);
    EXPECT_EQ(ClipUtil::parentOf(t.a.get()), t.parent);
    EXPECT_EQ(ClipUtil::parentOf(t.parent.get()), nullptr);
}

}  // namespace
