#include "host/local_time.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace host {

namespace {

long OffsetAt(std::time_t instant) {
  std::tm local{};
  ::localtime_r(&instant, &local);
  return local.tm_gmtoff;
}

constexpr std::time_t kHalfDay = 12 * 60 * 60;

}  // namespace

std::string LocalTimestamp(const Date& date, int minutes) {
  ::tzset();  // the zone may have been changed since the last call
  std::tm wall{};
  wall.tm_year = date.year - 1900;
  wall.tm_mon = date.month - 1;
  wall.tm_mday = date.day;
  wall.tm_min = minutes;
  // The wall time counted as if it were UTC; the instant is that less the offset
  // in force then. A change of clocks is never closer than a day to another, so
  // the offsets half a day either side are the only candidates.
  const std::time_t asUtc = ::timegm(&wall);
  const long before = OffsetAt(asUtc - kHalfDay);
  const long after = OffsetAt(asUtc + kHalfDay);
  std::time_t instant = asUtc - before;  // also a skipped time, moved forward by the change
  if (OffsetAt(instant) != before && OffsetAt(asUtc - after) == after) instant = asUtc - after;
  std::tm local{};
  ::localtime_r(&instant, &local);
  const long offset = local.tm_gmtoff;
  const long offsetMinutes = std::labs(offset) / 60;
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld",
                local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                local.tm_sec, offset < 0 ? '-' : '+', offsetMinutes / 60, offsetMinutes % 60);
  return text;
}

Moment LocalMomentOf(long long seconds) {
  ::tzset();  // the zone may have been changed since the last call
  const auto instant = static_cast<std::time_t>(seconds);
  std::tm local{};
  ::localtime_r(&instant, &local);
  return {{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}, {local.tm_hour, local.tm_min}};
}

}  // namespace host
