#pragma once
#include <windows.h>

// Sets up the three demo grids through the control's messages, as an application does.
void SetUpOrders(HWND grid);
// Appends the 300 orders again (after a layout was loaded); false when the grid's records are
// longer than an order's.
bool FillOrders(HWND grid);
// The orders grid's drop-down list column.
constexpr int kStatusColumn = 9;
// Names of the sample customers.
extern const char* const kCustomerNames[];
extern const int kCustomerCount;
void SetUpVirtual(HWND grid);
void SetUpSmall(HWND grid);

// Sorts the orders grid by a column: ascending the first time, then each call for the same
// column turns the direction round. Writes what it did into `status` (`size` bytes).
void SortOrdersBy(HWND grid, int column, char* status, int size);

// The virtual grid's rows: answers a row request of the control (LCM_VGETROW ... LCM_VGETPOS).
// Returns true when msg was such a request.
bool AnswerRowRequest(UINT msg, LPARAM lParam);
