#include "sorting/row_sort.h"

#include <cstring>
#if defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))
#include <emmintrin.h>
#endif

#include "lattice_defs.h"
#include "model/column_store.h"
#include "model/row_store.h"
#include "sorting/row_compare.h"

namespace lattice {

namespace {

// Runs shorter than this are sorted by insertion, which is stable and cheap on short runs.
constexpr uint32_t kInsertionRun = 16;
// Row blocks up to this size move along the permutation's cycles; larger ones by buckets of
// kBucketRows records.
constexpr uint64_t kCachedBlockBytes = uint64_t{8} << 20;
constexpr uint32_t kBucketShift = 12;
constexpr uint32_t kBucketRows = 1u << kBucketShift;
// Key images are read this many records at a time.
constexpr uint32_t kImageChunk = 256;
// Chains of moves a large block's distribution runs side by side.
constexpr uint32_t kChains = 4;

// A row's index with the image of its key 1 (sorting/row_compare.h): most comparisons then read
// two numbers side by side instead of two records far apart in the row block. When all images
// lie within 2^32 of each other (32-bit and smaller keys), their distance from the smallest is
// sorted instead, in half the memory traffic.
struct KeyedRow {
  uint64_t image;
  uint32_t index;
};
struct NarrowKeyedRow {
  uint32_t image;
  uint32_t index;
};
static_assert(sizeof(NarrowKeyedRow) * 2 <= sizeof(KeyedRow), "narrow rows fit in the wide ones");

bool MovesByBuckets(uint32_t n, uint32_t recordLength) noexcept {
  return uint64_t{n} * recordLength > kCachedBlockBytes;
}

// Bytes of work for n rows: the keyed rows, the merge scratch (half as many: room for n narrow
// rows), two records, and for a block that moves by buckets the records its chains carry and
// room for one bucket's records.
uint64_t WorkBytes(uint32_t n, uint32_t recordLength) noexcept {
  const uint64_t held = (MovesByBuckets(n, recordLength) ? kBucketRows + 2 * kChains : 2) * uint64_t{recordLength};
  return (uint64_t{n} + n / 2 + 1) * sizeof(KeyedRow) + held;
}

struct RowOrder {
  const ColumnStorage& cs;
  const RowStorage& rows;
  const uint8_t* base;
  uint32_t length;

  // Row x sorts strictly before row y.
  bool Before(uint32_t x, uint32_t y) const noexcept {
    return CompareRows(cs, rows, base + uint64_t{x} * length, base + uint64_t{y} * length) < 0;
  }
};

// Keyed rows in order: by image, then (equal key 1) by keys 2 and 3 when there are any.
struct KeyedOrder {
  const RowOrder& rows;
  bool laterKeys;
  template <typename Keyed>
  bool Before(const Keyed& x, const Keyed& y) const noexcept {
    if (x.image != y.image) return x.image < y.image;
    return laterKeys && rows.Before(x.index, y.index);
  }
};

struct IndexOrder {
  const RowOrder& rows;
  bool Before(uint32_t x, uint32_t y) const noexcept { return rows.Before(x, y); }
};

template <typename T, typename Order>
void InsertionSort(const Order& order, T* a, uint32_t n) noexcept {
  for (uint32_t i = 1; i < n; ++i) {
    const T v = a[i];
    uint32_t j = i;
    while (j > 0 && order.Before(v, a[j - 1])) {
      a[j] = a[j - 1];
      --j;
    }
    a[j] = v;
  }
}

// Top-down merge sort of a[0..n) with scratch room for n / 2 + 1 entries; depth log2(n), worst
// case O(n log n). Halves already in order are not merged, so sorted input and equal keys cost
// O(n) comparisons. The left run wins ties, which keeps equal rows in their order.
template <typename T, typename Order>
void MergeSort(const Order& order, T* a, uint32_t n, T* scratch) noexcept {
  if (n <= kInsertionRun) {
    InsertionSort(order, a, n);
    return;
  }
  const uint32_t half = n / 2;
  MergeSort(order, a, half, scratch);
  MergeSort(order, a + half, n - half, scratch);
  if (!order.Before(a[half], a[half - 1])) return;
  std::memcpy(scratch, a, half * sizeof *a);
  uint32_t i = 0, j = half, k = 0;
  while (i < half && j < n) a[k++] = order.Before(a[j], scratch[i]) ? a[j++] : scratch[i++];
  while (i < half) a[k++] = scratch[i++];
}

// Stable LSD radix passes over narrow keyed rows by image, Bits a pass: pass p orders by the
// digit at p * Bits, with counts[p] its histogram, made while the rows were written. A pass
// whose digit is the same in every row is skipped. tmp holds n rows; the answer is where the
// rows end, a or tmp.
template <int Bits>
NarrowKeyedRow* RadixPasses(NarrowKeyedRow* a, NarrowKeyedRow* tmp, uint32_t n, int passes,
                            uint32_t (*counts)[1u << Bits]) noexcept {
  constexpr uint32_t kDigits = 1u << Bits, kMask = kDigits - 1;
  NarrowKeyedRow* from = a;
  NarrowKeyedRow* to = tmp;
  for (int p = 0; p < passes; ++p) {
    uint32_t* count = counts[p];
    const int shift = p * Bits;
    if (count[(from[0].image >> shift) & kMask] == n) continue;
    uint32_t offset = 0;
    for (uint32_t d = 0; d < kDigits; ++d) {
      const uint32_t c = count[d];
      count[d] = offset;
      offset += c;
    }
    for (uint32_t i = 0; i < n; ++i) to[count[(from[i].image >> shift) & kMask]++] = from[i];
    NarrowKeyedRow* swap = from;
    from = to;
    to = swap;
  }
  return from;
}

// The whole radix sort, kRadixBits a pass; passes above the highest bit of range (the largest
// image) are not run. The result ends in a.
constexpr int kRadixBits = 11, kRadixPasses = 3;
constexpr uint32_t kRadixBuckets = 1u << kRadixBits, kRadixMask = kRadixBuckets - 1;
using RadixCounts = uint32_t[kRadixPasses][kRadixBuckets];

void RadixSort(NarrowKeyedRow* a, NarrowKeyedRow* tmp, uint32_t n, uint32_t range,
               RadixCounts& counts) noexcept {
  int passes = 0;
  while (passes < kRadixPasses && (range >> (passes * kRadixBits)) != 0) ++passes;
  const NarrowKeyedRow* sorted = RadixPasses<kRadixBits>(a, tmp, n, passes, counts);
  if (sorted != a) std::memcpy(a, sorted, n * sizeof *a);
}

// Reads the key 1 images of n records, kImageChunk at a time with the type's reading chosen
// once, hands each to put(i, image), and notes their range and whether they are in order.
// false, early, when one has none (a NaN).
struct ImageRange {
  uint64_t low = UINT64_MAX;
  uint64_t high = 0;
  bool inOrder = true;
};

template <typename Put>
bool ReadImages(const KeyImage& key, const uint8_t* base, uint32_t length, uint32_t n,
                ImageRange* range, const Put& put) noexcept {
  uint64_t images[kImageChunk];
  uint64_t previous = 0;
  for (uint32_t i = 0; i < n; i += kImageChunk) {
    const uint32_t count = n - i < kImageChunk ? n - i : kImageChunk;
    if (!KeyImagesOf(key, base + uint64_t{i} * length, length, count, images)) return false;
    for (uint32_t k = 0; k < count; ++k) {
      const uint64_t image = images[k];
      put(i + k, image);
      if (image < range->low) range->low = image;
      if (image > range->high) range->high = image;
      if (image < previous) range->inOrder = false;
      previous = image;
    }
  }
  return true;
}

// Sorts by key images when key 1 has them for every row; nullptr (nothing moved) otherwise.
// work has room for n keyed rows and their merge scratch (WorkBytes). The images go first into
// n 64-bit words at its front. When they all lie within 2^32 of the smallest and are not in
// order already, each word becomes a narrow row in place and a radix sort orders them, with
// the second n words as its buffer: 16 bytes a row are touched. Otherwise the words widen, back
// to front, into keyed rows for the merge sort. The answer is the order, at least 8n bytes
// into the work. Rows already in order of key 1 with no later keys need no order:
// *alreadyInOrder is set and nothing else is done.
uint32_t* SortByImages(const RowOrder& by, const ColumnStorage& cs, uint32_t n, uint8_t* work,
                       bool* alreadyInOrder) noexcept {
  const KeyImage key = PrepareKeyImage(cs);
  if (!key.available) return nullptr;
  auto* images = reinterpret_cast<uint64_t*>(work);
  ImageRange range;
  if (!ReadImages(key, by.base, by.length, n, &range,
                  [images](uint32_t i, uint64_t image) { images[i] = image; }))
    return nullptr;
  const uint64_t low = range.low, high = range.high;
  const bool inOrder = range.inOrder;
  const KeyedOrder ordered{by, cs.sortKeySlots[1] != 0};
  if (inOrder && !ordered.laterKeys) {
    *alreadyInOrder = true;
    return nullptr;
  }
  if (high - low > UINT32_MAX || inOrder) {
    auto* keyed = reinterpret_cast<KeyedRow*>(work);
    for (uint32_t i = n; i-- > 0;) {
      const uint64_t image = images[i];
      keyed[i] = KeyedRow{image, i};
    }
    KeyedRow* scratch = keyed + n;
    MergeSort(ordered, keyed, n, scratch);
    auto* order = reinterpret_cast<uint32_t*>(scratch);
    for (uint32_t k = 0; k < n; ++k) order[k] = keyed[k].index;
    return order;
  }
  auto* narrow = reinterpret_cast<NarrowKeyedRow*>(work);
  static_assert(sizeof(NarrowKeyedRow) == sizeof(uint64_t), "a narrow row replaces its image");
  RadixCounts counts = {};
  for (uint32_t i = 0; i < n; ++i) {
    const auto image = static_cast<uint32_t>(images[i] - low);
    narrow[i] = NarrowKeyedRow{image, i};
    for (int p = 0; p < kRadixPasses; ++p) ++counts[p][(image >> (p * kRadixBits)) & kRadixMask];
  }
  // Rows with equal images keep their order; where keys 2 and 3 exist each run of equal images
  // is then merge sorted by them.
  NarrowKeyedRow* buffer = narrow + n;
  RadixSort(narrow, buffer, n, static_cast<uint32_t>(high - low), counts);
  if (ordered.laterKeys) {
    for (uint32_t first = 0; first < n;) {
      uint32_t end = first + 1;
      while (end < n && narrow[end].image == narrow[first].image) ++end;
      if (end - first > 1) MergeSort(ordered, narrow + first, end - first, buffer);
      first = end;
    }
  }
  auto* order = reinterpret_cast<uint32_t*>(buffer);
  for (uint32_t k = 0; k < n; ++k) order[k] = narrow[k].index;
  return order;
}

// Copies a record (lengths are multiples of 4) in words, inline: a call per record would cost
// more than the copy.
struct WordCopy {
  void operator()(uint8_t* to, const uint8_t* from, size_t length) const noexcept {
    size_t i = 0;
    for (; i + 4 <= length; i += 4) std::memcpy(to + i, from + i, 4);
    for (; i < length; ++i) to[i] = from[i];
  }
};

#if defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))
#define LATTICE_WIDE_MOVES 1
// The same in 16-byte pieces, for processors with SSE2 (asked at run time: the 32-bit build
// runs on processors without it).
struct WideCopy {
  __attribute__((target("sse2"))) void operator()(uint8_t* to, const uint8_t* from,
                                                  size_t length) const noexcept {
    if (length < 16) {
      WordCopy()(to, from, length);
      return;
    }
    // The last piece ends at the record's end, overlapping the one before when the length is
    // no multiple of 16: fewer moves than finishing in words.
    size_t i = 0;
    for (; i + 16 < length; i += 16) {
      __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), v);
    }
    __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + length - 16));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + length - 16), last);
  }
};
#endif

inline void Prefetch(const uint8_t* p) noexcept {
#if defined(__GNUC__) && defined(__i386__) && !defined(__SSE__)
  // The build for older processors emits no prefetch for the builtin; the instruction itself
  // is a hint, and the compiler must not use SSE anywhere else.
  __asm__ volatile("prefetcht0 %0" : : "m"(*p));
#elif defined(__GNUC__)
  __builtin_prefetch(p);
#else
  (void)p;
#endif
}

// Follows each cycle of the permutation: position k receives the record from order[k]; a
// position done is marked order[k] = k. Every record is copied once, plus one per cycle. The
// records of a large block lie far apart in memory, and each step's source is known only from
// the order: a cursor runs kLookahead steps ahead along the cycle and asks for the record it
// reaches, so that the reads of the coming steps overlap.
template <typename Copy>
void MoveAlongCycles(uint8_t* base, size_t length, uint32_t* order, uint32_t first,
                     uint32_t n, uint8_t* held) noexcept {
  const Copy CopyRecord;
  constexpr int kLookahead = 32;
  for (uint32_t start = first; start < n; ++start) {
    if (order[start] == start) continue;
    CopyRecord(held, base + start * length, length);
    uint32_t ahead = start;
    for (int d = 0; d < kLookahead && (ahead = order[ahead]) != start; ++d) {
      Prefetch(base + ahead * length);
      Prefetch(base + ahead * length + length - 1);
    }
    uint32_t k = start;
    for (;;) {
      const uint32_t from = order[k];
      order[k] = k;
      if (from == start) {
        CopyRecord(base + k * length, held, length);
        break;
      }
      CopyRecord(base + k * length, base + from * length, length);
      k = from;
      if (ahead != start) {
        ahead = order[ahead];
        Prefetch(base + ahead * length);
        Prefetch(base + ahead * length + length - 1);
      }
    }
  }
}

// Bucket b of a large block spans positions [starts[b], starts[b + 1]); the record at p belongs
// to bucket tag[p] >> tagShift, and its tag travels with it. Every record goes to its bucket:
// the buckets fill from their fronts, each front one short stream of records, so that the
// moves touch few pages and the records next in line are fetched ahead. Buckets before b hold
// all their records, so a record met while b is filled belongs to b or after it, and the
// positions of b from its front on hold records not yet moved. Each of them that belongs
// elsewhere starts a chain: its record is carried to the front of its bucket, the record found
// there is carried on, until one that belongs to b closes the chain at its start. Fronts only
// advance, so chains never meet: up to kChains of them take turns, a step each, and the waits
// on memory of one overlap the work of the others. As soon as bucket b holds all its records,
// and while much of it is still in the cache, settle(b, first, end) puts them in their places.
// frontier holds one entry per bucket; held room for 2 * kChains records. Records are carried
// in held, never read back right after they were written, which would wait on the stores.
template <typename Copy, typename Settle>
void DistributeToBuckets(uint8_t* base, size_t length, uint32_t* tag, int tagShift,
                         const uint32_t* starts, uint32_t buckets, uint32_t* frontier,
                         uint8_t* held, const Settle& settle) noexcept {
  const Copy CopyRecord;
  constexpr uint32_t kAhead = 4;
  const uint32_t n = starts[buckets];
  for (uint32_t b = 0; b < buckets; ++b) frontier[b] = starts[b];
  struct Chain {
    uint32_t start;  // the hole the chain closes with a record of bucket b
    uint32_t tag;    // of the carried record
    uint8_t* carried;
    uint8_t* taken;
  };
  Chain chains[kChains];
  for (uint32_t c = 0; c < kChains; ++c) {
    chains[c].carried = held + 2 * c * length;
    chains[c].taken = held + (2 * c + 1) * length;
  }
  for (uint32_t b = 0; b < buckets; ++b) {
    const uint32_t end = starts[b + 1];
    uint32_t scan = frontier[b];
    uint32_t active = 0;
    for (;;) {
      while (active < kChains && scan < end) {
        if (tag[scan] >> tagShift != b) {
          Chain& c = chains[active++];
          c.start = scan;
          c.tag = tag[scan];
          CopyRecord(c.carried, base + scan * length, length);
        }
        ++scan;
      }
      if (active == 0) break;
      for (uint32_t i = 0; i < active;) {
        Chain& c = chains[i];
        const uint32_t d = c.tag >> tagShift;
        if (d == b) {
          CopyRecord(base + c.start * length, c.carried, length);
          tag[c.start] = c.tag;
          // The last chain takes this one's place; their record rooms go with them.
          --active;
          if (i != active) {
            const Chain ended = c;
            c = chains[active];
            chains[active] = ended;
          }
          continue;
        }
        const uint32_t q = frontier[d]++;
        if (q + kAhead < n) {
          Prefetch(base + (q + kAhead) * length);
          Prefetch(base + (q + kAhead) * length + length - 1);
          Prefetch(reinterpret_cast<const uint8_t*>(tag + q + kAhead));
        }
        CopyRecord(c.taken, base + q * length, length);
        const uint32_t next = tag[q];
        CopyRecord(base + q * length, c.carried, length);
        tag[q] = c.tag;
        c.tag = next;
        uint8_t* swap = c.carried;
        c.carried = c.taken;
        c.taken = swap;
        ++i;
      }
    }
    settle(b, starts[b], end);
  }
}

// The permutation for a block far larger than the cache, where following the cycles would
// wait on memory at every step: dest[p] is where the record now at p belongs. The buckets are
// runs of kBucketRows destinations (a few hundred kilobytes); each is settled by copying its
// records in their order into the room for a bucket after the held records, and back in one
// piece. bounds holds two entries per bucket and one more.
uint32_t BucketCount(uint32_t n) noexcept {
  return (n >> kBucketShift) + ((n & (kBucketRows - 1)) != 0);
}

template <typename Copy>
void MoveByBuckets(uint8_t* base, size_t length, uint32_t* dest, uint32_t n, uint32_t* bounds,
                   uint8_t* held) noexcept {
  const Copy CopyRecord;
  const uint32_t buckets = BucketCount(n);
  uint32_t* starts = bounds;
  for (uint32_t b = 0; b < buckets; ++b) starts[b] = b << kBucketShift;
  starts[buckets] = n;
  uint8_t* room = held + 2 * kChains * length;
  DistributeToBuckets<Copy>(base, length, dest, kBucketShift, starts, buckets, starts + buckets + 1,
                            held, [&](uint32_t, uint32_t first, uint32_t end) {
    for (uint32_t p = first; p < end; ++p)
      CopyRecord(room + (dest[p] - first) * length, base + p * length, length);
    std::memcpy(base + first * length, room, (end - first) * length);
  });
}

// Bits needed to write v.
int BitsFor(uint32_t v) noexcept {
  int bits = 0;
  for (; v != 0; v >>= 1) ++bits;
  return bits;
}

// Equal images within a bucket of a large block: by keys 2 and 3 when there are any, then by
// the rows' old indices, which the tags carry below tagShift.
struct TieOrder {
  const RowOrder& rows;
  bool laterKeys;
  const uint8_t* records;  // the bucket's first record
  const uint32_t* tags;    // the bucket's first tag
  uint32_t indexMask;
  bool Before(const NarrowKeyedRow& x, const NarrowKeyedRow& y) const noexcept {
    if (laterKeys) {
      const int c = CompareRows(rows.cs, rows.rows, records + uint64_t{x.index} * rows.length,
                                records + uint64_t{y.index} * rows.length);
      if (c != 0) return c < 0;
    }
    return (tags[x.index] & indexMask) < (tags[y.index] & indexMask);
  }
};

// Blocks far larger than the cache, with key 1 images within 2^32 of the smallest: the records
// go to buckets by the high bits of their image's distance from the smallest, in place, with
// no global order worked out first; each bucket is then sorted while it is in the cache. This
// touches 4 bytes of work a row (a tag: the bucket above the row's old index) and reads the
// key images of the block once more instead of moving keyed rows through memory three times.
// Within a bucket the rows are sorted by their images' low bits, equal images by keys 2 and 3
// and then by old index, which keeps the sort stable. false, with nothing moved, where this
// does not apply: no images (text keys, a NaN), images too far apart, a bucket too large for
// the room (keys crowded on few values), or too little work for the buckets; the rows then
// take the general route. Rows already in order with no later keys are left as they are.
constexpr uint32_t kRoomBytes = 512u << 10;

template <typename Copy>
bool SortLargeBlock(const RowOrder& by, const ColumnStorage& cs, uint8_t* base, uint32_t n,
                    uint8_t* work, uint64_t workBytes, uint8_t* held, int32_t* trackedRow) noexcept {
  const Copy CopyRecord;
  const KeyImage key = PrepareKeyImage(cs);
  if (!key.available || n < 2) return false;
  const uint32_t length = by.length;
  uint32_t cap = kRoomBytes / length;
  if (cap > kBucketRows) cap = kBucketRows;
  const int indexBits = BitsFor(n - 1);
  if (cap < 256 || indexBits > 31) return false;
  auto* tag = reinterpret_cast<uint32_t*>(work);
  ImageRange imageRange;
  if (!ReadImages(key, base, length, n, &imageRange,
                  [tag](uint32_t i, uint64_t image) { tag[i] = static_cast<uint32_t>(image); }))
    return false;
  const uint64_t low = imageRange.low, high = imageRange.high;
  const bool inOrder = imageRange.inOrder;
  const bool laterKeys = cs.sortKeySlots[1] != 0;
  if (inOrder) return !laterKeys;
  if (high - low > UINT32_MAX) return false;
  // The images differ only in their low 32 bits, so each tag's distance from the smallest can be
  // had from those bits alone.
  const auto range = static_cast<uint32_t>(high - low);
  const uint32_t wanted = (n + cap / 2 - 1) / (cap / 2);
  int shift = BitsFor(range) - BitsFor(wanted - 1);
  if (shift < 0) shift = 0;
  if (shift > 31) shift = 31;
  const uint32_t buckets = (range >> shift) + 1;
  if (indexBits + BitsFor(buckets - 1) > 32) return false;
  // Work: the tags, the bucket bounds and fronts, keyed rows of one bucket, their buffer and
  // their ranks.
  const uint64_t boundsAt = uint64_t{n} * 4;
  const uint64_t keyedAt = (boundsAt + (uint64_t{buckets} * 2 + 1) * 4 + 7) & ~uint64_t{7};
  if (keyedAt + uint64_t{cap} * (2 * sizeof(NarrowKeyedRow) + 4) > workBytes) return false;
  uint32_t* starts = tag + n;
  uint32_t* frontier = starts + buckets + 1;
  auto* keyed = reinterpret_cast<NarrowKeyedRow*>(work + keyedAt);
  NarrowKeyedRow* buffer = keyed + cap;
  auto* rank = reinterpret_cast<uint32_t*>(buffer + cap);
  std::memset(starts, 0, (uint64_t{buckets} + 1) * 4);
  const auto low32 = static_cast<uint32_t>(low);
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t bucket = (tag[i] - low32) >> shift;
    ++starts[bucket + 1];
    tag[i] = (bucket << indexBits) | i;
  }
  for (uint32_t b = 0; b < buckets; ++b) {
    if (starts[b + 1] > cap) return false;
    starts[b + 1] += starts[b];
  }

  const uint32_t lowMask = (uint32_t{1} << shift) - 1;
  const uint32_t indexMask = (uint32_t{1} << indexBits) - 1;
  uint8_t* room = held + 2 * kChains * length;
  const int32_t tracked = trackedRow != nullptr ? *trackedRow : -1;
  DistributeToBuckets<Copy>(base, length, tag, indexBits, starts, buckets, frontier, held,
                            [&](uint32_t b, uint32_t first, uint32_t end) {
    const uint32_t m = end - first;
    if (m == 0) return;
    uint8_t* records = base + uint64_t{first} * length;
    constexpr int kDigitBits = 8;
    constexpr uint32_t kDigits = 1u << kDigitBits;
    const int passes = (shift + kDigitBits - 1) / kDigitBits;
    uint32_t counts[4][kDigits] = {};
    ImageRange unused;
    ReadImages(key, records, length, m, &unused, [&](uint32_t k, uint64_t image) {
      const uint32_t bits = (static_cast<uint32_t>(image) - low32) & lowMask;
      keyed[k] = NarrowKeyedRow{bits, k};
      for (int p = 0; p < passes; ++p) ++counts[p][(bits >> (p * kDigitBits)) & (kDigits - 1)];
    });
    NarrowKeyedRow* const from = RadixPasses<kDigitBits>(keyed, buffer, m, passes, counts);
    NarrowKeyedRow* const to = from == keyed ? buffer : keyed;
    // The records bucket b + 1 holds already stay where they are until it is settled: they
    // are fetched while this bucket is, a line a record.
    const uint8_t* next = records + uint64_t{m} * length;
    const uint8_t* nextEnd = b + 1 < buckets ? base + uint64_t{frontier[b + 1]} * length : next;
    // Runs of equal images (the distribution did not keep their order) are sorted by keys 2 and
    // 3 and old index, then every row's rank is known.
    const TieOrder ties{by, laterKeys, records, tag + first, indexMask};
    for (uint32_t s = 0; s < m;) {
      uint32_t e = s + 1;
      while (e < m && from[e].image == from[s].image) ++e;
      if (e - s > 1) MergeSort(ties, from + s, e - s, to);
      for (; s < e; ++s) rank[from[s].index] = s;
    }
    for (uint32_t local = 0; local < m; ++local) {
      if (next < nextEnd) {
        Prefetch(next);
        next += 64;
      }
      CopyRecord(room + uint64_t{rank[local]} * length, records + uint64_t{local} * length, length);
    }
    if (tracked >= 0)
      for (uint32_t local = 0; local < m; ++local)
        if (static_cast<int32_t>(tag[first + local] & indexMask) == tracked)
          *trackedRow = static_cast<int32_t>(first + rank[local]);
    std::memcpy(records, room, uint64_t{m} * length);
  });
  return true;
}

// Puts every record in its place: position k receives the record from order[k]. dest has room
// for n entries and the bucket bounds and fronts; held for the records WorkBytes counts.
template <typename Copy>
void MoveRecords(uint8_t* base, size_t length, uint32_t* order, uint32_t n, uint32_t* dest,
                 uint8_t* held) noexcept {
  if (!MovesByBuckets(n, static_cast<uint32_t>(length))) {
    MoveAlongCycles<Copy>(base, length, order, 0, n, held);
    return;
  }
  for (uint32_t k = 0; k < n; ++k) dest[order[k]] = k;
  MoveByBuckets<Copy>(base, length, dest, n, dest + n, held);
}

#if LATTICE_WIDE_MOVES
__attribute__((target("sse2"), flatten)) void MoveRecordsWide(uint8_t* base, size_t length,
                                                              uint32_t* order, uint32_t n,
                                                              uint32_t* dest,
                                                              uint8_t* held) noexcept {
  MoveRecords<WideCopy>(base, length, order, n, dest, held);
}

__attribute__((target("sse2"), flatten)) bool SortLargeBlockWide(
    const RowOrder& by, const ColumnStorage& cs, uint8_t* base, uint32_t n, uint8_t* work,
    uint64_t workBytes, uint8_t* held, int32_t* trackedRow) noexcept {
  return SortLargeBlock<WideCopy>(by, cs, base, n, work, workBytes, held, trackedRow);
}

bool HasSse2() noexcept {
  __builtin_cpu_init();
  return __builtin_cpu_supports("sse2");
}
#endif

}  // namespace

void SortRowIndices(const ColumnStorage& cs, const RowStorage& rows, uint32_t* order,
                    uint32_t n, uint32_t* scratch) noexcept {
  for (uint32_t i = 0; i < n; ++i) order[i] = i;
  const RowOrder by{cs, rows, rows.block.data(), rows.recordLength};
  MergeSort(IndexOrder{by}, order, n, scratch);
}

int32_t ReserveSortWork(const RowStorage& rows, ByteBlock& work) noexcept {
  if (rows.count < 2) return 0;
  const uint64_t bytes = WorkBytes(rows.count, rows.recordLength);
  if (bytes > SIZE_MAX || !work.AllocateUnfilled(static_cast<size_t>(bytes))) return LCERR_NOMEMORY;
  return 0;
}

void SortRowBlock(const ColumnStorage& cs, RowStorage& rows, ByteBlock& work,
                  int32_t* trackedRow) noexcept {
  const uint32_t n = rows.count;
  if (n < 2 || cs.sortKeySlots[0] == 0 || rows.recordLength == 0) return;
  if (work.size() < WorkBytes(n, rows.recordLength)) return;
  // The order lies at least 8n bytes into the work: the first 4n bytes take where each record
  // goes, the next the bucket bounds and fronts; the held records follow the keyed rows' room.
  uint8_t* held = work.data() + (uint64_t{n} + n / 2 + 1) * sizeof(KeyedRow);
  const RowOrder by{cs, rows, rows.block.data(), rows.recordLength};
#if LATTICE_WIDE_MOVES
  static const bool wide = HasSse2();
#endif
  // A block far larger than the cache goes straight to buckets by its key images where it can.
  if (MovesByBuckets(n, rows.recordLength)) {
    const uint64_t keyedBytes = static_cast<uint64_t>(held - work.data());
    uint8_t* base = rows.block.data();
#if LATTICE_WIDE_MOVES
    if (wide ? SortLargeBlockWide(by, cs, base, n, work.data(), keyedBytes, held, trackedRow)
             : SortLargeBlock<WordCopy>(by, cs, base, n, work.data(), keyedBytes, held, trackedRow))
      return;
#else
    if (SortLargeBlock<WordCopy>(by, cs, base, n, work.data(), keyedBytes, held, trackedRow)) return;
#endif
  }
  bool alreadyInOrder = false;
  uint32_t* order = SortByImages(by, cs, n, work.data(), &alreadyInOrder);
  if (alreadyInOrder) return;
  if (order == nullptr) {
    // Text keys (or a NaN): indices alone, compared record by record.
    auto* indices = reinterpret_cast<uint32_t*>(work.data());
    order = reinterpret_cast<uint32_t*>(work.data() + uint64_t{n} * sizeof(KeyedRow));
    SortRowIndices(cs, rows, indices, n, indices + n);
    std::memcpy(order, indices, n * sizeof *order);
  }

  bool moved = false;
  for (uint32_t k = 0; k < n; ++k) {
    if (order[k] == k) continue;
    moved = true;
    if (trackedRow != nullptr && *trackedRow >= 0 && order[k] == static_cast<uint32_t>(*trackedRow)) {
      *trackedRow = static_cast<int32_t>(k);
      trackedRow = nullptr;
    }
  }
  if (!moved) return;

  // Large blocks move by where each record goes, kept at the front of the work (the images
  // there are no longer needed), followed by the bucket bounds and fronts.
  auto* dest = reinterpret_cast<uint32_t*>(work.data());
#if LATTICE_WIDE_MOVES
  if (wide) {
    MoveRecordsWide(rows.block.data(), rows.recordLength, order, n, dest, held);
    return;
  }
#endif
  MoveRecords<WordCopy>(rows.block.data(), rows.recordLength, order, n, dest, held);
}

int32_t AssignSortKey(ColumnStorage& cs, uint32_t c, int32_t n, bool allowKey,
                      bool* sortNeeded) noexcept {
  *sortNeeded = false;
  if (n < 1 || n > 3) return LCERR_FAIL;
  uint16_t& slot = cs.sortKeySlots[n - 1];
  if (c < cs.count && slot == c + 1) return 0;
  // The column leaving the slot keeps no direction (alone it would make the column key 1).
  if (ColumnRecord* holder = ColumnAt(cs, slot - 1u))
    holder->style &= static_cast<uint16_t>(~(LCCSMASK_SORTKEY | LCCS_SORTDES));
  ColumnRecord* col = ColumnAt(cs, c);
  if (col == nullptr || !allowKey) {
    slot = 0;
    return 0;
  }
  for (uint16_t& other : cs.sortKeySlots)
    if (other == c + 1) other = 0;
  static constexpr uint16_t kKeyBits[3] = {LCCS_SORTKEY1, LCCS_SORTKEY2, LCCS_SORTKEY3};
  col->style = static_cast<uint16_t>((col->style & ~LCCSMASK_SORTKEY) | kKeyBits[n - 1]);
  slot = static_cast<uint16_t>(c + 1);
  *sortNeeded = true;
  return 0;
}

int32_t SetSortKeyStyle(ColumnStorage& cs, int32_t n, uint16_t bit, bool on,
                        bool* changed) noexcept {
  *changed = false;
  if (n < 1 || n > 3) return LCERR_FAIL;
  ColumnRecord* col = ColumnAt(cs, cs.sortKeySlots[n - 1] - 1u);
  if (cs.sortKeySlots[n - 1] == 0 || col == nullptr) return LCERR_FAIL;
  const uint16_t style = on ? (col->style | bit) : (col->style & static_cast<uint16_t>(~bit));
  *changed = style != col->style;
  col->style = style;
  return 0;
}

}  // namespace lattice
