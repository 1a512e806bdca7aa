// Day numbers use the Julian-day formulas in exact integer form (365.25 = 1461/4,
// 30.6001 = 306001/10000, ...), so every build computes the same days.
#include "values/dates.h"

#include <cstring>

#include "values/numeric_text.h"

namespace lattice {
namespace {

// The one piece of shared state behind every "now" and "today" in these functions, not owned here.
// CurrentLocalTime reads it to fill in a missing year, date or time and to settle the century of a
// two-digit year, so the same text can store different values under different clocks. Formatting
// and the day-number arithmetic never touch it.
Clock* g_clock = nullptr;

// Remainder in 0..m-1 for a positive m. The built-in % takes the sign of the dividend, so -1 % 7
// is -1 where the weekday code needs 6.
int64_t Mod(int64_t a, int64_t m) noexcept {
  const int64_t r = a % m;
  return r < 0 ? r + m : r;
}
// The same in 32 bits, for the formatter (64-bit division is a library call on 32-bit x86).
int32_t Mod32(int32_t a, int32_t m) noexcept {
  const int32_t r = a % m;
  return r < 0 ? r + m : r;
}

int64_t DayNumber64(int64_t y, int64_t m, int64_t d) noexcept {
  // Division truncates toward zero, so for years up to 0 the extra -3 turns it into rounding down.
  // Without it, leap days before year 1 would fall in the wrong year.
  const int64_t c4 = y <= 0 ? 3 : 0;  // 0.75, in quarters
  // January and February count as months 13 and 14 of the year before. That puts the leap day at
  // the end of the counted year, so the month term needs no leap-year case.
  if (m == 1 || m == 2) {
    y -= 1;
    m += 12;
  }
  int64_t b = 0;
  // Dates from 15 October 1582 on are Gregorian and get the century correction; earlier ones stay
  // Julian. For 1 January 1900 the shifted year is 1899, so b = 2 - 18 + 4 = -12, and the sum is
  // 693609 + 428 + 1 - 12 + 1720994 = 2415020.
  if (y * 10000 + m * 100 + d >= 15821015) b = 2 - y / 100 + (y / 100) / 4;
  return (1461 * y - c4) / 4 + (306001 * (m + 1)) / 10000 + d + b + 1720994;
}

// In the integer type I: every product stays within 32 bits for |n| < kDayNumber32.
template <typename I>
void DateOfDayNumberIn(I n, int32_t* year, int32_t* month, int32_t* day) noexcept {
  // The formulas below expect the Julian Day Number itself, which is one more than the day number
  // used here.
  const I z = n + 1;
  I a = z;
  // 2299161 is 15 October 1582, the same switch as in DayNumber64. From there on, the dropped
  // century leap days are added back, so the rest can work in the plain Julian calendar.
  if (z >= 2299161) {
    const I alpha = (4 * z - 7468865) / 146097;
    a = z + 1 + alpha - alpha / 4;
  }
  const I b = a + 1524;
  // For n = 2415020, b is 2416557, c is 6615 and days is 2416128, which leaves 429 days. Then e =
  // 14 and the day is 429 - 428 = 1; the month is 14 - 13 = 1 and the year 6615 - 4715 = 1900.
  const I c = (20 * b - 2442) / 7305;
  const I days = (1461 * c) / 4;
  const I e = (10000 * (b - days)) / 306001;
  *day = static_cast<int32_t>(b - days - (306001 * e) / 10000);
  const I mo = e <= 13 ? e - 1 : e - 13;
  *month = static_cast<int32_t>(mo);
  *year = static_cast<int32_t>(mo >= 3 ? c - 4716 : c - 4715);
}
// The largest product is 20 * b, about 1,000,000,000 at this bound, so it stays below 2^31.
// Raising the bound past roughly 107 million would overflow the 32-bit path.
constexpr int64_t kDayNumber32 = 50000000;

void DateOfDayNumber64(int64_t n, int32_t* year, int32_t* month, int32_t* day) noexcept {
  if (n > -kDayNumber32 && n < kDayNumber32)
    DateOfDayNumberIn<int32_t>(static_cast<int32_t>(n), year, month, day);
  else
    DateOfDayNumberIn<int64_t>(n, year, month, day);
}

// Shifting by 11 before the second remainder maps 0 to 12 rather than to 0: 0 and 12 give 12, 13
// gives 1, 23 gives 11.
int32_t Hour12(int32_t hours) noexcept { return Mod32(Mod32(hours, 12) + 11, 12) + 1; }

// Indexed from 0 = Sunday, one less than WeekdayOf answers.
const char* const kDayShort[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kDayLong[] = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                "Thursday", "Friday", "Saturday"};
const char* const kMonthShort[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kMonthLong[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};

// Two digits of v mod 100; without the leading zero when `pad` is off.
void PutTwo(TextSink& s, int32_t v, bool pad) noexcept {
  const int r = Mod32(v, 100);
  if (pad || r >= 10) s.Put(static_cast<char>('0' + r / 10));
  s.Put(static_cast<char>('0' + r % 10));
}

// Length of the run of the character at p, from 1 to max. A longer run is split by the caller's
// loop: "DDDDD" is read as "DDDD" and then "D". The terminator differs from p[0], so the scan
// cannot pass it.
size_t RunLength(const char* p, size_t max) noexcept {
  size_t n = 1;
  while (n < max && p[n] == p[0]) ++n;
  return n;
}

}  // namespace

void SetClock(Clock* clock) noexcept { g_clock = clock; }

LocalTime CurrentLocalTime() noexcept {
  // The installed clock is called on each request, so two calls can straddle a second or midnight.
  // A caller that needs a consistent date and time should take both from one result.
  if (g_clock) return g_clock->Now();
  return LocalTime{2000, 1, 1, 0, 0, 0};
}

int32_t DayNumber(int32_t year, int32_t month, int32_t day) noexcept {
  return static_cast<int32_t>(DayNumber64(year, month, day));
}

void DateOfDayNumber(int32_t n, int32_t* year, int32_t* month, int32_t* day) noexcept {
  DateOfDayNumber64(n, year, month, day);
}

int32_t WeekdayOf(int32_t dayNumber) noexcept {
  // The offset 2 lines the remainder up with Sunday = 0: for 2415020, a Monday, 2415022 mod 7 is 1
  // and the answer is 2. The sum is made in 64 bits so that it cannot overflow near INT32_MAX.
  return static_cast<int32_t>(Mod(static_cast<int64_t>(dayNumber) + 2, 7) + 1);
}

// Midnight on the 12-hour clock is 12 in the morning: a file date (no time) unpacks as 12 AM,
// and a struct tm gets its morning flag from its hours like the other types.
DateParts UnpackDateValue(const void* value, uint16_t type) noexcept {
  // Fields a layout does not carry keep their zeros, and an unknown type returns them all zero.
  // Callers therefore take day 0 as "no date".
  DateParts d;
  switch (type) {
    case LCT_SQLDATETIME: {
      const int32_t days = ReadInt32(value);
      // The second word counts 1/300 seconds since midnight, so ticks * 10 / 3 is milliseconds,
      // rounded down: 1 tick gives 3 ms, and noon, 12960000 ticks, gives 43200000 ms.
      const uint32_t ticks = ReadUInt32(static_cast<const uint8_t*>(value) + 4);
      DateOfDayNumber64(static_cast<int64_t>(days) + kSqlDayZero, &d.year, &d.month, &d.day);
      uint32_t hours, rest;  // hours and milliseconds within the hour
      // A full day is 25920000 ticks, so real times take this 32-bit path. The 64-bit branch is
      // there for larger stored words, whose product would wrap.
      if (ticks <= 0xFFFFFFFFu / 10) {
        const uint32_t ms = ticks * 10 / 3;
        hours = ms / 3600000;
        rest = ms % 3600000;
      } else {
        const uint64_t ms = static_cast<uint64_t>(ticks) * 10 / 3;
        hours = static_cast<uint32_t>(ms / 3600000);
        rest = static_cast<uint32_t>(ms % 3600000);
      }
      d.hour12 = Hour12(static_cast<int32_t>(hours % 12));
      d.minute = static_cast<int32_t>(rest / 60000);
      d.second = static_cast<int32_t>(rest / 1000 % 60);
      d.millisecond = static_cast<int32_t>(rest % 1000);
      d.morning = hours < 12;
      break;
    }
    case LCT_FILEDATE: {
      const uint16_t v = ReadUInt16(value);
      d.year = static_cast<int32_t>(LC_FILEDATE_YEAR(v));
      d.month = static_cast<int32_t>(LC_FILEDATE_MONTH(v));
      d.day = static_cast<int32_t>(LC_FILEDATE_DAY(v));
      d.hour12 = 12;
      d.morning = true;
      break;
    }
    case LCT_FILETIME: {
      const uint16_t v = ReadUInt16(value);
      const unsigned hours = LC_FILETIME_HOUR(v);
      d.hour12 = Hour12(static_cast<int32_t>(hours));
      d.minute = static_cast<int32_t>(LC_FILETIME_MIN(v));
      d.second = static_cast<int32_t>(LC_FILETIME_SEC(v));
      d.morning = hours < 12;
      break;
    }
    case LCT_CDATETIME: {
      LATTICETM tm;
      // Copied out rather than read through a cast pointer, so the value needs no particular
      // alignment.
      std::memcpy(&tm, value, sizeof tm);
      // Widened before adding, because a stored year near INT32_MAX would overflow a 32-bit sum.
      d.year = static_cast<int32_t>(static_cast<int64_t>(tm.tm_year) + 1900);
      d.month = static_cast<int32_t>(static_cast<int64_t>(tm.tm_mon) + 1);
      d.day = tm.tm_mday;
      d.hour12 = Hour12(tm.tm_hour);
      d.minute = tm.tm_min;
      d.second = tm.tm_sec;
      d.morning = tm.tm_hour < 12;
      break;
    }
    default:
      break;
  }
  return d;
}

// Names of a value without a usable date (a file time, a struct tm with an out-of-range
// month) are empty.
size_t FormatDatePicture(TextMeasurer* m, char* out, size_t cap, const char* picture,
                         const void* value, uint16_t type, int width) noexcept {
  if (cap == 0) return 0;
  TextSink s(out, cap);
  const DateParts d = UnpackDateValue(value, type);
  char fillChar = 0;
  size_t fillPos = 0;
  // A day of 0 marks an empty date and produces no picture text. A file time has no day at all, so
  // it is let through by its type.
  if ((d.day != 0 || type == LCT_FILETIME) && picture) {
    const bool hasDate = d.month >= 1 && d.month <= 12 && d.day != 0;
    // Back to 0-23 from the 12-hour fields: 12 in the morning gives 0, 12 in the afternoon 12, and
    // 1 in the afternoon 13.
    const int32_t hour24 = (d.morning ? 0 : 12) + d.hour12 % 12;
    const char* p = picture;
    while (*p) {
      const char c = *p;
      switch (c) {
        case 'D': {
          const size_t n = RunLength(p, 4);
          if (n <= 2) {
            PutTwo(s, d.day, n == 2);
          } else if (hasDate) {
            // The weekday is computed from the date instead of being taken from the value, so a
            // stale tm_wday has no effect on the name.
            const int64_t w = WeekdayOf(static_cast<int32_t>(DayNumber64(d.year, d.month, d.day)));
            s.Put((n == 3 ? kDayShort : kDayLong)[w - 1]);
          }
          p += n;
          break;
        }
        case 'M': {
          const size_t n = RunLength(p, 4);
          if (n <= 2) PutTwo(s, d.month, n == 2);
          else if (hasDate) s.Put((n == 3 ? kMonthShort : kMonthLong)[d.month - 1]);
          p += n;
          break;
        }
        case 'Y': {
          const size_t n = RunLength(p, 4);
          // Only pairs of Y stand for digits. A lone Y is printed as a letter, and "YYY" gives the
          // two-digit year followed by a Y.
          if (n == 1) {
            s.Put('Y');
          } else if (n == 4) {
            const int32_t y = Mod32(d.year, 10000);
            PutTwo(s, y / 100, true);
            PutTwo(s, y, true);
          } else {
            PutTwo(s, d.year, true);
            if (n == 3) s.Put('Y');
          }
          p += n;
          break;
        }
        case 'h': case 'H': case 'm': case 's': {
          const size_t n = RunLength(p, 2);
          const int32_t v = c == 'h' ? d.hour12 : c == 'H' ? hour24 : c == 'm' ? d.minute : d.second;
          PutTwo(s, v, n == 2);
          p += n;
          break;
        }
        case 'f': {
          const size_t n = RunLength(p, 3);
          // Fewer places cut the milliseconds instead of rounding them: 987 gives "9", "98" or
          // "987".
          const int ms = Mod32(d.millisecond, 1000);
          if (n == 1) {
            s.Put(static_cast<char>('0' + ms / 100));
          } else if (n == 2) {
            PutTwo(s, ms / 10, true);
          } else {
            s.Put(static_cast<char>('0' + ms / 100));
            PutTwo(s, ms, true);
          }
          p += n;
          break;
        }
        case 'P': case 'p':
          s.Put(d.morning ? (c == 'P' ? 'A' : 'a') : (c == 'P' ? 'P' : 'p'));
          ++p;
          break;
        case '*':
          // The character after the mark is the fill, and the current length is where it goes; a
          // later mark replaces an earlier one. A mark at the very end is skipped by one, since a
          // step of two would jump over the terminator.
          if (p[1]) {
            fillChar = p[1];
            fillPos = s.len;
            p += 2;
          } else {
            ++p;
          }
          break;
        default:
          p = PutLiteralUnit(p, s);  // also "/" and ":"
      }
    }
  }
  s.End();
  FillAndOverflow(m, s, width, 0, fillChar, fillPos);
  return s.len;
}

// A substring test, so "DD/MM/YYYY" matches through its inner "D/M". Without a match, or without a
// picture, typed dates are read month first.
bool PictureIsDayFirst(const char* picture) noexcept {
  if (!picture) return false;
  return std::strstr(picture, "D\\-M") || std::strstr(picture, "D/M") ||
         std::strstr(picture, "D\\.M");
}

namespace {

// atoi of at most n characters (the fields are 1, 2 or 4 characters long).
int32_t FieldValue(const char* p, size_t n) noexcept {
  char t[8];
  if (n > sizeof t - 1) n = sizeof t - 1;
  std::memcpy(t, p, n);
  t[n] = '\0';
  return StrToL32(t);
}

bool IsSep(char c) noexcept { return c == '/' || c == '-'; }
bool IsDigitChar(char c) noexcept { return c >= '0' && c <= '9'; }
bool IsHalfDay(char c) noexcept { return c == 'A' || c == 'a' || c == 'P' || c == 'p'; }

// Cuts the token by position: each of the first two fields is one character long if a separator
// follows at once, otherwise two. "3/15/24" gives 3, then 15, then the year 24. On false, r may be
// partly filled and must be discarded.
bool ReadDateToken(const char* tok, size_t len, bool dayFirst, DateTextRead& r) noexcept {
  if (len < 3) return false;
  size_t i = 0;
  size_t n = IsSep(tok[1]) ? 1 : 2;
  const int32_t first = FieldValue(tok, n);
  i = n + 1 < len ? n + 1 : len;
  const size_t left = len - i;
  int32_t second;
  // Fewer than three characters cannot hold a second field, a separator and a year, so all of the
  // rest is the second field, as in "12/25".
  if (left < 3) {
    second = FieldValue(tok + i, left);
    i = len;
  } else {
    n = IsSep(tok[i + 1]) ? 1 : 2;
    second = FieldValue(tok + i, n);
    i = i + n + 1 < len ? i + n + 1 : len;
  }
  r.month = dayFirst ? second : first;
  r.day = dayFirst ? first : second;
  if (r.month < 0 || r.month > 12 || r.day < 0 || r.day > 31) return false;
  const size_t yearLen = len - i;
  if (yearLen == 0) {
    r.year = CurrentLocalTime().year;
  } else if (yearLen == 2 || yearLen == 4) {
    r.year = FieldValue(tok + i, yearLen);
    // Tests the value, not the length, so "0024" is treated like "24" and goes through the century
    // rule as well.
    if (r.year < 100) {
      r.year += 1900;
      r.twoDigitYear = true;
    }
  } else {
    return false;
  }
  r.hasDate = true;
  return true;
}

// The minutes end at ":", at the end of the token or at a morning/afternoon letter ("9:30PM").
bool EndsMinutes(const char* tok, size_t len, size_t i) noexcept {
  return i >= len || tok[i] == ':' || IsHalfDay(tok[i]);
}

// Reads hour, minutes and optional seconds from one token, then a half-day letter from the rest of
// that token or, if nothing is left, from the next one. On false, r may be partly filled.
bool ReadTimeToken(const char* tok, size_t len, const char* next, size_t nextLen,
                   DateTextRead& r) noexcept {
  size_t i;
  if (len > 1 && tok[1] == ':') i = 1;
  else if (len > 2 && tok[2] == ':') i = 2;
  else return false;
  r.hour = FieldValue(tok, i);
  if (r.hour < 0 || r.hour > 23) return false;
  ++i;  // the ":"
  size_t n;
  // The shorter field is tried first, so "9:5" has one minute digit. "9:" also passes here; the
  // length is then cut to 0 and the minutes read as 0.
  if (EndsMinutes(tok, len, i + 1)) n = 1;
  else if (EndsMinutes(tok, len, i + 2)) n = 2;
  else return false;
  if (i + n > len) n = len - i;
  r.minute = FieldValue(tok + i, n);
  if (r.minute < 0 || r.minute > 59) return false;
  i += n;
  r.second = 0;
  if (i < len && tok[i] == ':') {
    ++i;
    n = (i + 1 < len && IsDigitChar(tok[i + 1])) ? 2 : 1;
    if (i + n > len) n = len - i;
    r.second = FieldValue(tok + i, n);
    if (r.second < 0 || r.second > 59) return false;
    i += n;
  }
  r.millisecond = 0;
  const char* half = nullptr;
  size_t halfLen = 0;
  if (i < len) {
    half = tok + i;
    halfLen = len - i;
  } else if (next) {
    half = next;
    halfLen = nextLen;
  }
  if (half) {
    // Whatever follows the time must start with a half-day letter, so "9:30 x" fails as a whole.
    if (!IsHalfDay(half[0])) return false;
    // Hours above 12 are folded first, which lets "15:00 PM" come back as 15. Hour 0 with a letter
    // is refused, 12 AM becomes 0 and 12 PM stays 12.
    if (r.hour > 12) r.hour -= 12;
    if (r.hour < 1 || r.hour > 12) return false;
    if (half[0] == 'A' || half[0] == 'a') {
      if (r.hour == 12) r.hour = 0;
    } else if (r.hour < 12) {
      r.hour += 12;
    }
    if (halfLen > 1 && half[1] != 'M' && half[1] != 'm') return false;
  }
  r.hasTime = true;
  return true;
}

}  // namespace

// The result is told by hasDate and hasTime, both false for blank or unreadable text. A bad part
// discards the whole result, so a good date followed by a bad time stores nothing.
DateTextRead ParseDateText(const char* text, bool dayFirst) noexcept {
  DateTextRead r;
  if (!text) return r;
  // Working copy of the first 99 characters, split at blanks and tabs.
  char work[100];
  size_t wl = 0;
  while (wl < 99 && text[wl]) {
    work[wl] = text[wl];
    ++wl;
  }
  work[wl] = '\0';
  const char* tok[3];
  size_t tlen[3];
  size_t count = 0;
  // Three tokens are enough for a date, a time and a separate AM or PM; later ones are ignored.
  for (size_t i = 0; i < wl && count < 3;) {
    while (i < wl && (work[i] == ' ' || work[i] == '\t')) ++i;
    if (i >= wl) break;
    const size_t start = i;
    while (i < wl && work[i] != ' ' && work[i] != '\t') ++i;
    tok[count] = work + start;
    tlen[count] = i - start;
    ++count;
  }
  if (count == 0) return r;
  size_t t = 0;
  // A slash or hyphen in the first token makes it a date. Otherwise it must be a time, and the
  // token after it can be its half-day mark.
  if (std::memchr(tok[0], '/', tlen[0]) || std::memchr(tok[0], '-', tlen[0])) {
    if (!ReadDateToken(tok[0], tlen[0], dayFirst, r)) return DateTextRead{};
    t = 1;
  }
  if (t < count) {
    const bool hasNext = t + 1 < count;
    if (!ReadTimeToken(tok[t], tlen[t], hasNext ? tok[t + 1] : nullptr, hasNext ? tlen[t + 1] : 0, r))
      return DateTextRead{};
  }
  return r;
}

namespace {

// Century rule for two-digit years (read as 19xx). The year is one of the two candidates with
// those digits from 1900 to 2099 (from 1980 for a DOS date, whose range starts there): the one
// nearest to the stored year when the field holds a date (a tie takes the later one), else the
// one nearest to the clock's current year (a tie takes the earlier one), so a date copied as
// text with a two-digit year comes back into an empty row in its own century. A stored year
// that already ends in the typed digits is kept as it is, so a date committed unchanged stays
// where it was whatever its century.
int32_t ResolveYear(const DateTextRead& r, const void* value, uint16_t type) noexcept {
  if (!r.twoDigitYear) return r.year;
  const int64_t digits = r.year - 1900;
  const int64_t early = 1900 + digits, late = 2000 + digits;
  const bool earlyFits = early >= (type == LCT_FILEDATE ? 1980 : 1900);
  const DateParts old = UnpackDateValue(value, type);
  bool hasOld = old.day != 0;
  // A zero value unpacks to 1 January 1900, whose day is not 0, so emptiness has to be tested on
  // the raw words here.
  if (type == LCT_SQLDATETIME)
    hasOld = ReadUInt32(value) != 0 || ReadUInt32(static_cast<const uint8_t*>(value) + 4) != 0;
  if (type == LCT_FILETIME) hasOld = false;
  const int64_t anchor = hasOld ? old.year : CurrentLocalTime().year;
  if (hasOld && Mod(anchor, 100) == digits) return old.year;
  // For a file date, "24" cannot be 1924, so it becomes 2024 without comparing distances.
  if (!earlyFits) return static_cast<int32_t>(late);
  const int64_t toEarly = anchor > early ? anchor - early : early - anchor;
  const int64_t toLate = anchor > late ? anchor - late : late - anchor;
  // With 1998 stored, "05" is 93 years from 1905 and 7 from 2005, so 2005 wins. A tie needs an
  // anchor exactly between the two: for "30" and 1980, a stored date gives 2030 and the clock
  // 1930.
  const bool takeLate = hasOld ? toLate <= toEarly : toLate < toEarly;
  return static_cast<int32_t>(takeLate ? late : early);
}

}  // namespace

void StoreDateText(void* value, const char* text, const char* picture, uint16_t type) noexcept {
  if (!TypeIsDate(type)) return;
  DateTextRead r = ParseDateText(text, PictureIsDayFirst(picture));
  // Text that could not be read leaves the stored value as it was.
  if (!r.hasDate && !r.hasTime) return;
  // Has to come before any write, because the century is chosen from the value still stored.
  if (r.hasDate) r.year = ResolveYear(r, value, type);
  uint8_t* b = static_cast<uint8_t*>(value);
  switch (type) {
    case LCT_SQLDATETIME: {
      // The missing half comes from the clock: a time alone gets today's date, a date alone the
      // current time. One reading serves all the fields, so they belong to the same instant.
      const LocalTime now = (!r.hasDate || !r.hasTime) ? CurrentLocalTime() : LocalTime{};
      const int64_t day = r.hasDate ? DayNumber64(r.year, r.month, r.day)
                                    : DayNumber64(now.year, now.month, now.day);
      int64_t h = r.hour, mi = r.minute, se = r.second, ms = r.millisecond;
      if (!r.hasTime) h = now.hour, mi = now.minute, se = now.second, ms = 0;
      // Milliseconds to 1/300 seconds, rounded down: one second after midnight is 1000 * 3 / 10 =
      // 300.
      const int64_t ticks = (((h * 60 + mi) * 60 + se) * 1000 + ms) * 3 / 10;
      // Days before 1900 are negative and wrap to their two's complement form, which
      // UnpackDateValue reads back as signed.
      WriteUInt32(b, static_cast<uint32_t>(day - kSqlDayZero));
      WriteUInt32(b + 4, static_cast<uint32_t>(ticks));
      break;
    }
    case LCT_FILEDATE:
      if (r.hasDate) {
        // Seven bits of years since 1980, four of month and five of day: 15 March 2024 packs as 44
        // * 512 + 3 * 32 + 15 = 22639. A time typed alone leaves the field unchanged.
        const uint32_t v = ((static_cast<uint32_t>(r.year) - 1980u) & 0x7Fu) << 9 |
                           ((static_cast<uint32_t>(r.month) & 0x0Fu) << 5) |
                           (static_cast<uint32_t>(r.day) & 0x1Fu);
        WriteUInt16(b, static_cast<uint16_t>(v));
      }
      break;
    case LCT_FILETIME:
      if (r.hasTime) {
        // Five bits hold the seconds in steps of two, so an odd second is rounded down: 13:45:31
        // packs as 13 * 2048 + 45 * 32 + 15 = 28079.
        const uint32_t v = ((static_cast<uint32_t>(r.hour) & 0x1Fu) << 11) |
                           ((static_cast<uint32_t>(r.minute) & 0x3Fu) << 5) |
                           ((static_cast<uint32_t>(r.second) / 2) & 0x1Fu);
        WriteUInt16(b, static_cast<uint16_t>(v));
      }
      break;
    case LCT_CDATETIME: {
      LATTICETM tm;
      // The stored struct is loaded first so that members not assigned below keep their contents
      // when it is written back.
      std::memcpy(&tm, b, sizeof tm);
      const LocalTime now = (!r.hasDate || !r.hasTime) ? CurrentLocalTime() : LocalTime{};
      const int32_t y = r.hasDate ? r.year : now.year;
      const int32_t mo = r.hasDate ? r.month : now.month;
      const int32_t dd = r.hasDate ? r.day : now.day;
      const int64_t dn = DayNumber64(y, mo, dd);
      tm.tm_year = static_cast<int32_t>(static_cast<int64_t>(y) - 1900);
      tm.tm_mon = static_cast<int32_t>(static_cast<int64_t>(mo) - 1);
      tm.tm_mday = dd;
      // Counted from 0 = Sunday as struct tm does, hence without the + 1 of WeekdayOf. The day of
      // the year below is likewise zero-based: 1 February gives 31.
      tm.tm_wday = static_cast<int32_t>(Mod(dn + 2, 7));
      tm.tm_yday = static_cast<int32_t>(dn - DayNumber64(y, 1, 1));
      tm.tm_hour = r.hasTime ? r.hour : now.hour;
      tm.tm_min = r.hasTime ? r.minute : now.minute;
      tm.tm_sec = r.hasTime ? r.second : now.second;
      std::memcpy(b, &tm, sizeof tm);
      break;
    }
    default:
      break;
  }
}

}  // namespace lattice
