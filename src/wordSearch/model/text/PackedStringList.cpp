// The packed list of texts and its index.
#include "wordSearch/model/text/PackedStringList.h"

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
    std::size_t slots = mIndex.empty() ? 16 : mIndex.size();
    while (slots < 2 * (mDistinct + texts)) slots *= 2;
    if (slots > mIndex.size()) growIndex(slots);
}

void PackedStringList::clear() {
    // Given back, not kept: a cleared history may stay small for a long time. (Assigning an
    // empty string would keep the buffer.)
    std::string().swap(mChars);
    std::vector<std::uint32_t>().swap(mEnds);
    std::vector<std::uint32_t>().swap(mIndex);
    mDistinct = 0;
}

std::size_t PackedStringList::slotOf(std::string_view text, std::size_t hash) const {
    const std::size_t mask = mIndex.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t entry = mIndex[slot];
        if (entry == 0 || (*this)[entry - 1] == text) return slot;
    }
}

bool PackedStringList::contains(std::string_view text) const {
    if (mIndex.empty()) return false;
    return mIndex[slotOf(text, std::hash<std::string_view>{}(text))] != 0;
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

void PackedStringList::push_back(std::string_view text) {
    constexpr std::size_t LIMIT = std::numeric_limits<std::uint32_t>::max();
    if (text.size() > LIMIT - mChars.size() || mEnds.size() >= LIMIT - 1)
        throw std::length_error("PackedStringList: too many characters");
    // At most half full, so that a lookup meets an empty slot within a few steps.
    if (2 * (mDistinct + 1) > mIndex.size()) growIndex(mIndex.empty() ? 16 : mIndex.size() * 2);
    const std::size_t slot = slotOf(text, std::hash<std::string_view>{}(text));
    const bool repeat = mIndex[slot] != 0;
    mChars.append(text);
    mEnds.push_back(static_cast<std::uint32_t>(mChars.size()));
    if (repeat) return;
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
    return chars + (mEnds.capacity() + mIndex.capacity()) * sizeof(std::uint32_t);
}

}  // namespace wordSearch
