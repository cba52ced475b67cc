/*
 * Reads the cursor's field number from the third value of QueryFieldCursor.
 */
#include "host/host.h"

namespace host {

int CursorField(Host& host, HostHandle window) {
  std::array<int, 6> info{};
  host.QueryFieldCursor(window, info);
  return info[2];
}

}  // namespace host
