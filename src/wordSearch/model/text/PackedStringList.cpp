// The packed list of texts and its index.
#include "wordSearch/model/text/PackedStringList.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <stdexcept>

namespace wordSearch {

PackedStringList::PackedStringList(std::initializer_list<std::string_view> texts) {
    for (std::string_view text : texts) push_back(text);
}

std::string_view PackedStringList::operator[](std::size_t index) const {
    const std::size_t start = index == 0 ? 0 : mEnds[index - 1];
    return std::string_view(mChars).substr(start, mEnds[index] - start);
}

void PackedStringList::reserve(std::size_t texts, std::size_t characters) {
    mEnds.reserve(mEnds.size() + texts);
    mChars.reserve(mChars.size() + characters);
    // The index too, so that it is not built again at every doubling on the way.
    makeRoom(texts);
}

void PackedStringList::clear() {
    // Given back, not kept: a cleared history may stay small for a long time. (Assigning an
    // empty string would keep the buffer.)
    std::string().swap(mChars);
    std::vector<std::uint32_t>().swap(mEnds);
    std::vector<std::uint32_t>().swap(mIndex);
    std::vector<std::pair<std::uint32_t, std::uint32_t>>().swap(mRepeats);
    mDistinct = 0;
}

std::size_t PackedStringList::slotOf(std::string_view text, std::size_t hash) const {
    const std::size_t mask = mIndex.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t entry = mIndex[slot];
        if (entry == 0 || (*this)[entry - 1] == text) return slot;
    }
}

bool PackedStringList::contains(std::string_view text) const { return indexOf(text).has_value(); }

std::optional<std::size_t> PackedStringList::indexOf(std::string_view text) const {
    if (mIndex.empty()) return std::nullopt;
    const std::uint32_t entry = mIndex[slotOf(text, std::hash<std::string_view>{}(text))];
    if (entry == 0) return std::nullopt;
    return entry - 1;
}

std::size_t PackedStringList::firstOf(std::size_t index) const {
    const auto it = std::lower_bound(mRepeats.begin(), mRepeats.end(), index,
                                     [](const auto& repeat, std::size_t at) { return repeat.first < at; });
    return it != mRepeats.end() && it->first == index ? it->second : index;
}

void PackedStringList::growIndex(std::size_t slots) {
    std::vector<std::uint32_t> old = std::move(mIndex);
    mIndex.assign(slots, 0);
    for (std::uint32_t entry : old) {
        if (entry == 0) continue;
        const std::string_view text = (*this)[entry - 1];
        mIndex[slotOf(text, std::hash<std::string_view>{}(text))] = entry;
    }
}

void PackedStringList::makeRoom(std::size_t texts) {
    // At most half full, so that a lookup meets an empty slot within a few steps.
    std::size_t slots = mIndex.empty() ? 16 : mIndex.size();
    while (2 * (mDistinct + texts) > slots) slots *= 2;
    if (slots > mIndex.size()) growIndex(slots);
}

void PackedStringList::push_back(std::string_view text) {
    makeRoom(1);
    insert(text, std::hash<std::string_view>{}(text));
}

void PackedStringList::append(std::span<const std::string_view> texts) {
    // Each text's slot is a miss of the cache, in an index of megabytes: a batch's slots are
    // asked for together before the first is needed, so that their waits overlap.
    constexpr std::size_t BATCH = 16;
    makeRoom(texts.size());
    std::size_t hashes[BATCH];
    for (std::size_t first = 0; first < texts.size(); first += BATCH) {
        const std::size_t n = std::min(BATCH, texts.size() - first);
        for (std::size_t k = 0; k < n; ++k) {
            hashes[k] = std::hash<std::string_view>{}(texts[first + k]);
            __builtin_prefetch(&mIndex[hashes[k] & (mIndex.size() - 1)]);
        }
        for (std::size_t k = 0; k < n; ++k) insert(texts[first + k], hashes[k]);
    }
}

void PackedStringList::insert(std::string_view text, std::size_t hash) {
    constexpr std::size_t LIMIT = std::numeric_limits<std::uint32_t>::max();
    if (text.size() > LIMIT - mChars.size() || mEnds.size() >= LIMIT - 1)
        throw std::length_error("PackedStringList: too many characters");
    const std::size_t slot = slotOf(text, hash);
    const bool repeat = mIndex[slot] != 0;
    mChars.append(text);
    mEnds.push_back(static_cast<std::uint32_t>(mChars.size()));
    if (repeat) {
        mRepeats.emplace_back(static_cast<std::uint32_t>(mEnds.size() - 1), mIndex[slot] - 1);
        return;
    }
    mIndex[slot] = static_cast<std::uint32_t>(mEnds.size());
    ++mDistinct;
}

std::vector<std::string> PackedStringList::toStrings() const {
    std::vector<std::string> texts;
    texts.reserve(size());
    for (std::string_view text : *this) texts.emplace_back(text);
    return texts;
}

std::size_t PackedStringList::heapBytes() const {
    // A string's own small buffer is no heap.
    const std::size_t chars = mChars.capacity() > std::string().capacity() ? mChars.capacity() + 1 : 0;
    return chars + (mEnds.capacity() + mIndex.capacity()) * sizeof(std::uint32_t) +
           mRepeats.capacity() * sizeof(mRepeats[0]);
}

}  // namespace wordSearch
