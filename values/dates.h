// Dates and times: the four date layouts, day numbers, the date and time pictures, and the
// reading of typed date and time text. "Today" and "now" come from an injectable clock.
#pragma once
#include <cstddef>
#include <cstdint>

#include "values/picture.h"

namespace lattice {

// A local date and time as the clock gives it (month 1-12, day 1-31, hour 0-23).
struct LocalTime {
  int32_t year, month, day, hour, minute, second;
};

// Source of the local time. The window layer installs the system clock; tests pin "today".
class Clock {
 public:
  virtual LocalTime Now() noexcept = 0;

 protected:
  ~Clock() = default;
};
// The clock the stores read (nullptr: the built-in fixed time 2000-01-01 00:00:00).
void SetClock(Clock* clock) noexcept;
LocalTime CurrentLocalTime() noexcept;

// Day number = Julian Day Number - 1 (1 January 1900 is 2415020).
constexpr int32_t kSqlDayZero = 2415020;
int32_t DayNumber(int32_t year, int32_t month, int32_t day) noexcept;
void DateOfDayNumber(int32_t n, int32_t* year, int32_t* month, int32_t* day) noexcept;
// 1 = Sunday ... 7 = Saturday.
int32_t WeekdayOf(int32_t dayNumber) noexcept;

struct DateParts {
  int32_t year = 0, month = 0, day = 0;
  int32_t hour12 = 0;  // 1-12 (0 when the value has no time)
  int32_t minute = 0, second = 0, millisecond = 0;
  bool morning = false;
};
DateParts UnpackDateValue(const void* value, uint16_t type) noexcept;

// Date formatter with the fill step (no overflow character).
size_t FormatDatePicture(TextMeasurer* m, char* out, size_t cap, const char* picture,
                         const void* value, uint16_t type, int width) noexcept;

// Result of reading typed date and time text.
struct DateTextRead {
  bool hasDate = false, hasTime = false;
  bool twoDigitYear = false;  // the year was typed with two digits (read as 19xx)
  int32_t year = 0, month = 0, day = 0;
  int32_t hour = 0, minute = 0, second = 0, millisecond = 0;
};
DateTextRead ParseDateText(const char* text, bool dayFirst) noexcept;

// The picture asks for day-first input ("D\-M", "D/M" or "D\.M").
bool PictureIsDayFirst(const char* picture) noexcept;

// Stores date text into a date-type value (other types: nothing). A two-digit year becomes the
// year from 1900 to 2099 with those digits nearest to the stored date (without one: nearest to
// the clock's current year), and a stored year ending in those digits is kept, so an unchanged
// date stays intact.
void StoreDateText(void* value, const char* text, const char* picture, uint16_t type) noexcept;

}  // namespace lattice
