// A list of texts that only grows, packed into one buffer, with an index for exact lookups.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wordSearch {

/// The texts in the order added (repeats kept), all their characters in one buffer, and an
/// open-addressing index of the distinct ones. A text costs its characters and about a dozen
/// bytes, where a vector of strings beside a hash set of strings costs well over a hundred.
class PackedStringList {
public:
    /// Walks the texts in order, as views into the list (valid until the next change).
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        std::string_view operator*() const { return (*mList)[mIndex]; }
        std::string_view operator[](difference_type n) const { return (*mList)[mIndex + std::size_t(n)]; }
        const_iterator& operator++() { ++mIndex; return *this; }
        const_iterator operator++(int) { const_iterator before = *this; ++mIndex; return before; }
        const_iterator& operator--() { --mIndex; return *this; }
        const_iterator operator--(int) { const_iterator before = *this; --mIndex; return before; }
        const_iterator& operator+=(difference_type n) { mIndex += std::size_t(n); return *this; }
        const_iterator& operator-=(difference_type n) { mIndex -= std::size_t(n); return *this; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return difference_type(a.mIndex) - difference_type(b.mIndex);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.mIndex == b.mIndex; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.mIndex <=> b.mIndex; }

    private:
        friend class PackedStringList;
        const_iterator(const PackedStringList* list, std::size_t index) : mList(list), mIndex(index) {}
        const PackedStringList* mList = nullptr;
        std::size_t mIndex = 0;
    };
    using value_type = std::string_view;
    using iterator = const_iterator;

    PackedStringList() = default;
    PackedStringList(std::initializer_list<std::string_view> texts);
    template <class It>
    PackedStringList(It first, It last) {
        for (; first != last; ++first) push_back(std::string_view(*first));
    }

    /// Appends `text` (a repeat too: the list keeps every one, the index each text once).
    void push_back(std::string_view text);
    /// Appends `texts` in order, as push_back would one by one, but faster for many.
    void append(std::span<const std::string_view> texts);
    /// Makes room for `texts` more texts of `characters` characters in all.
    void reserve(std::size_t texts, std::size_t characters);
    void clear();

    /// True when some text equals `text` exactly. Costs the same however long the list.
    bool contains(std::string_view text) const;
    /// Where `text` first stands, or nullopt when no text equals it.
    std::optional<std::size_t> indexOf(std::string_view text) const;
    /// Where the text at `index` first stands: `index` itself unless it repeats an earlier one.
    std::size_t firstOf(std::size_t index) const;
    std::size_t size() const { return mEnds.size(); }
    bool empty() const { return mEnds.empty(); }
    /// The text at `index` (< size()).
    std::string_view operator[](std::size_t index) const;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    /// The texts as strings, for callers that keep a copy.
    std::vector<std::string> toStrings() const;
    /// Bytes the list has taken from the heap (its buffers' capacities).
    std::size_t heapBytes() const;

    /// The same texts in the same order.
    bool operator==(const PackedStringList& o) const { return mChars == o.mChars && mEnds == o.mEnds; }

private:
    /// The slot of `text` in the index, or of the empty slot where it would go.
    std::size_t slotOf(std::string_view text, std::size_t hash) const;
    /// Builds the index again with `slots` slots (a power of two, more than twice the texts).
    void growIndex(std::size_t slots);
    /// Grows the index, when needed, so that `texts` more keep it at most half full.
    void makeRoom(std::size_t texts);
    /// Appends `text`, whose hash is `hash`, with the index already large enough.
    void insert(std::string_view text, std::size_t hash);

    std::string mChars;                  ///< every text's characters, one after the other
    std::vector<std::uint32_t> mEnds;    ///< where each text ends in mChars
    std::vector<std::uint32_t> mIndex;   ///< open addressing: 1 + a text's position, 0 for empty
    std::size_t mDistinct = 0;           ///< texts in the index
    /// Each repeat's position and where its text first stands, in order (repeats are rare).
    std::vector<std::pair<std::uint32_t, std::uint32_t>> mRepeats;
};

}  // namespace wordSearch
