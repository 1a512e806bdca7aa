// Sorting on the current control: SortRows and the sort messages that set keys, directions and
// case rules. Every change of a key, a direction or a case rule sorts the rows again.
#pragma once
#include <windows.h>

#include <cstdint>

namespace lattice {

// Sorts all rows by the key slots. An open edit is suspended for the sort and resumed after it;
// the current row stays on its record (the current-cell move notifies as usual). 0, or
// LCERR_NOMEMORY with the rows unchanged. Nothing in the virtual memory model.
int32_t SortRows() noexcept;
// Sorts all rows by the sort key slots, keeping the current row on its record: the step taken
// when a sort key style changed, a key column's data changed or an edit was committed into a key
// column.
void SortAllRows() noexcept;

LRESULT SetSortColumnMsg(uint32_t column, bool ascending) noexcept;
LRESULT SetSortKeyMsg(uint32_t column, int32_t n) noexcept;
LRESULT SortMsg() noexcept;
LRESULT SetSortAscendingMsg(bool ascending, int32_t n) noexcept;
LRESULT SetSortCaseIMsg(bool on, int32_t n) noexcept;

}  // namespace lattice
