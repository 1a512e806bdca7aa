// The demo grids: an orders table in normal memory with every kind of type, a virtual table of
// ten million computed rows, and a small grid with letter headings and row buttons.
#include "grids.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "lattice.h"

namespace {

LRESULT Send(HWND grid, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessageA(grid, msg, wParam, lParam);
}

struct ColumnSpec {
  UINT type;
  UINT length;       // 0: the type's own size
  int widthUnits;    // quarters of the dialog base unit
  const char* heading;
  const char* picture;
  WORD style;
};

void DefineColumns(HWND grid, const ColumnSpec* specs, int count) {
  Send(grid, LCM_SETCOLCOUNT, count);
  for (int c = 0; c < count; ++c) {
    const ColumnSpec& s = specs[c];
    Send(grid, LCM_SETCOLTYPE, c, s.type);
    if (s.length != 0) Send(grid, LCM_SETCOLLENGTH, c, s.length);
    Send(grid, LCM_SETCOLWIDTH, c, s.widthUnits);
    Send(grid, LCM_SETCOLHEADING, c, reinterpret_cast<LPARAM>(s.heading));
    if (s.picture != nullptr) Send(grid, LCM_SETCOLPICTURE, c, reinterpret_cast<LPARAM>(s.picture));
    if (s.style != 0) Send(grid, LCM_SETCOLSTYLE, c, s.style);
  }
}

// One order, laid out exactly as the grid's row record after its prefix: the columns' fields
// back to back in column order, the whole rounded up to a multiple of 4.
#pragma pack(push, 1)
struct Order {
  int32_t number;                 // LCT_INT4
  char customer[24];              // LCT_ZSTRING 24
  LATTICEMONEY amount;            // LCT_SQLMONEY
  LATTICESQLDATETIME ordered;     // LCT_SQLDATETIME
  uint16_t shipped;               // LCT_FILEDATE
  LATTICETM created;              // LCT_CDATETIME
  char code[6];                   // LCT_SQLCHAR 6
  int32_t paid;                   // LCT_CHECKBOX
  uint8_t rush;                   // LCT_SQLBIT
  char status[12];                // LCT_ZSTRING 12, chosen from a list
  uint8_t pad[3];
};
#pragma pack(pop)
static_assert(sizeof(Order) % 4 == 0, "row data part");


Order MakeOrder(int i) {
  Order o = {};
  o.number = 10001 + i;
  std::snprintf(o.customer, sizeof o.customer, "%s", kCustomerNames[i % kCustomerCount]);
  const int64_t cents = 1999 + (i * 7919) % 250000;
  const int64_t money = cents * 100;  // money is held in 1/10000 units
  o.amount.lHigh = static_cast<int32_t>(money >> 32);
  o.amount.dwLow = static_cast<uint32_t>(money);
  o.ordered.lDays = 45000 + i / 3;                         // days since 1900-01-01
  o.ordered.dwTicks = static_cast<uint32_t>((8 * 3600 + (i * 601) % 36000) * 300);
  const int year = 2023 + i / 300, month = 1 + (i / 25) % 12, day = 1 + i % 28;
  o.shipped = static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
  o.created.tm_year = 123 + i / 400;
  o.created.tm_mon = (i / 30) % 12;
  o.created.tm_mday = 1 + (i * 3) % 28;
  o.created.tm_hour = (i * 5) % 24;
  o.created.tm_min = (i * 7) % 60;
  std::memcpy(o.code, i % 3 ? "STD" : "EXP", 3);
  o.paid = (i % 4) != 0;
  o.rush = (i % 5) == 0;
  const char* const states[] = {"Open", "Packed", "Shipped", "Returned"};
  std::snprintf(o.status, sizeof o.status, "%s", states[(i / 2) % 4]);
  return o;
}

}  // namespace

bool FillOrders(HWND grid) {
  // The rows are copies of Order records: a layout whose records are longer gets none.
  const LRESULT last = Send(grid, LCM_GETCOLCOUNT) - 1;
  if (last < 0) return false;
  const LRESULT end = Send(grid, LCM_GETCOLOFFSET, last) + Send(grid, LCM_GETCOLLENGTH, last);
  const LRESULT prefix = (Send(grid, LCM_GETSTYLE) & LCS_MULTIROW) != 0 ? 8 : 4;
  if (end - prefix > static_cast<LRESULT>(sizeof(Order))) return false;
  Send(grid, LCM_SETCURSOR, 0, LC_APPENDROW);  // selector 0 with the cursor on the append position
  for (int i = 0; i < 300; ++i) {
    Order o = MakeOrder(i);
    Send(grid, LCM_INSERTROW, LCSEL_CURSOR, reinterpret_cast<LPARAM>(&o));
  }
  return true;
}

const char* const kCustomerNames[] = {"Alder & Sons", "Birch Ltd", "Cedar Works", "Dogwood Inc",
                                      "Elm Street Deli", "Fir Trading", "Ginkgo Labs", "Hazel Farms"};
const int kCustomerCount = 8;

// The customer, amount, shipping date and paid box are editable (LCCS_EDIT); the status is
// chosen from a drop-down list, and the customer's editor has an ellipsis button.
void SetUpOrders(HWND grid) {
  const ColumnSpec columns[] = {
      {LCT_INT4, 0, 40, "Order\r\nnumber", nullptr, LCCS_LOCKED | LCCS_RIGHT},
      {LCT_ZSTRING, 24, 80, "Customer", nullptr, LCCS_EDIT},
      {LCT_SQLMONEY, 0, 60, "Amount", "$#,##0.00", LCCS_RIGHT | LCCS_HEADRIGHT | LCCS_EDIT},
      {LCT_SQLDATETIME, 0, 80, "Ordered", "MM/DD/YY hh:mm", 0},
      {LCT_FILEDATE, 0, 50, "Shipped", "DD.MM.YYYY", LCCS_EDIT},
      {LCT_CDATETIME, 0, 80, "Created", "YYYY-MM-DD hh:mm", 0},
      {LCT_SQLCHAR, 6, 30, "Code", nullptr, LCCS_CENTER | LCCS_HEADCENTER},
      {LCT_CHECKBOX, 0, 24, "Paid", nullptr, LCCS_CENTER | LCCS_EDIT},
      {LCT_SQLBIT, 0, 30, "Rush", "yy", LCCS_CENTER},
      {LCT_ZSTRING, 12, 50, "Status", nullptr, LCCS_PROTECT},
  };
  Send(grid, WM_SETREDRAW, FALSE);
  DefineColumns(grid, columns, sizeof columns / sizeof columns[0]);
  FillOrders(grid);
  // Colours: the amount column on pale green, every tenth row on pale yellow.
  LATTICECOLORS green = {RGB(226, 244, 226), RGB(0, 70, 0), LCCOLOR_NOTSET, LCCOLOR_NOTSET};
  Send(grid, LCM_SETCURSOR, 2, 0);
  Send(grid, LCM_SETCOLCOLORS, LCSEL_CURSOR, reinterpret_cast<LPARAM>(&green));
  LATTICECOLORS yellow = {RGB(255, 250, 205), LCCOLOR_NOTSET, LCCOLOR_NOTSET, LCCOLOR_NOTSET};
  for (int r = 9; r < 300; r += 10) {
    Send(grid, LCM_SETCURSOR, 0, r);
    Send(grid, LCM_SETROWCOLORS, LCSEL_CURSOR, reinterpret_cast<LPARAM>(&yellow));
  }
  // The status is picked from its list only (the column is protected, so nothing else can be
  // typed); the customer's editor offers an ellipsis button (LCN_BUTTONCLICK).
  Send(grid, LCM_SETCOLLIST, kStatusColumn, reinterpret_cast<LPARAM>("Open\tPacked\tShipped\tReturned"));
  Send(grid, LCM_SETCOLEDITSTYLE, 1, ES_AUTOHSCROLL | LCES_DIALOGBUTTON);
  // A NULL cell: shown with the null text.
  Send(grid, LCM_SETCURSOR, 1, 2);
  Send(grid, LCM_SETCELLFLAGS, LCSEL_CURSOR, LCCF_NULL);
  Send(grid, LCM_SETCURSOR, 0, 0);
  Send(grid, WM_SETREDRAW, TRUE);
  InvalidateRect(grid, nullptr, TRUE);
}

void SortOrdersBy(HWND grid, int column, char* status, int size) {
  // The sort key is the control's own: key 1 of the orders grid, with its direction; text
  // compares without regard to case. Rows equal in the key keep their order.
  if (Send(grid, LCM_GETSORTCOLUMN) == column) {
    const bool ascending = Send(grid, LCM_ISSORTASCENDING, 0, 1) == 1;
    Send(grid, LCM_SETSORTASCENDING, !ascending, 1);
  } else {
    Send(grid, LCM_SETSORTCOLUMN, column, 1);
    Send(grid, LCM_SETSORTCASEI, 1, 1);
  }
  char heading[LC_MAXHEADING] = {};
  Send(grid, LCM_GETCOLHEADING, column, reinterpret_cast<LPARAM>(heading));
  for (char* p = heading; *p != 0; ++p)
    if (*p == '\r' || *p == '\n') *p = ' ';
  std::snprintf(status, static_cast<size_t>(size),
                "Orders sorted by %s, %s. Select rows with the mouse; Ctrl+C copies them, "
                "Ctrl+V pastes at the current cell (a paste does not sort again).",
                heading, Send(grid, LCM_ISSORTASCENDING, 0, 1) == 1 ? "ascending" : "descending");
}

namespace {
const uint32_t kVirtualRows = 10000000;

#pragma pack(push, 1)
struct VirtualRow {
  int32_t index;      // LCT_INT4
  double root;        // LCT_REAL8
  char word[16];      // LCT_ZSTRING 16
};
#pragma pack(pop)

void FillVirtualRow(uint32_t index, void* data) {
  VirtualRow row = {};
  row.index = static_cast<int32_t>(index);
  double x = static_cast<double>(index), r = x > 1 ? x / 2 : x;
  for (int i = 0; i < 30 && r > 0; ++i) r = (r + x / r) / 2;  // square root, no CRT needed
  row.root = r;
  std::snprintf(row.word, sizeof row.word, "row %08X", static_cast<unsigned>(index * 2654435761u));
  std::memcpy(data, &row, sizeof row);
}
}  // namespace

void SetUpVirtual(HWND grid) {
  const ColumnSpec columns[] = {
      {LCT_INT4, 0, 40, "Index", "#,##0", LCCS_RIGHT},
      {LCT_REAL8, 0, 44, "Square root", "0.0000", LCCS_RIGHT},
      {LCT_ZSTRING, 16, 50, "Word", nullptr, 0},
  };
  DefineColumns(grid, columns, sizeof columns / sizeof columns[0]);
  Send(grid, LCM_SETVIRTUAL, 0, kVirtualRows);
}

bool AnswerRowRequest(UINT msg, LPARAM lParam) {
  if (msg < LCM_VGETROW || msg > LCM_VGETPOS || lParam == 0) return false;
  auto* request = reinterpret_cast<LATTICEVREQUEST*>(lParam);
  uint32_t key = request->dwKey;
  switch (msg) {
    case LCM_VGETROW: break;
    case LCM_VGETFIRST: key = 0; break;
    case LCM_VGETLAST: key = kVirtualRows - 1; break;
    case LCM_VGETPREV:
      if (key == 0) return true;  // no row before the first: the status stays -1
      --key;
      break;
    case LCM_VGETNEXT:
      if (key + 1 >= kVirtualRows) return true;
      ++key;
      break;
    case LCM_VGETPOS: key = static_cast<uint32_t>(static_cast<uint64_t>(kVirtualRows) * key / 100); break;
  }
  if (key >= kVirtualRows) return true;
  FillVirtualRow(key, request->lpData);
  request->dwKey = key;
  request->lStatus = 0;
  return true;
}

void SetUpSmall(HWND grid) {
  const ColumnSpec columns[] = {
      {LCT_ZSTRING, 12, 50, "", nullptr, 0},
      {LCT_INT2, 0, 30, "", nullptr, LCCS_RIGHT},
      {LCT_REAL8, 0, 40, "", "0.00", LCCS_RIGHT},
      {LCT_CHAR, 0, 20, "", nullptr, LCCS_CENTER},
  };
  DefineColumns(grid, columns, sizeof columns / sizeof columns[0]);
  Send(grid, LCM_SETCURSOR, 0, LC_APPENDROW);
  const char* const names[] = {"alpha", "beta", "gamma", "delta"};
  for (int i = 0; i < 4; ++i) {
#pragma pack(push, 1)
    struct {
      char name[12];
      int16_t count;
      double ratio;
      char grade;
      char pad[1];
    } row = {};
#pragma pack(pop)
    std::snprintf(row.name, sizeof row.name, "%s", names[i]);
    row.count = static_cast<int16_t>(10 * (i + 1));
    row.ratio = 1.0 / (i + 2);
    row.grade = static_cast<char>('A' + i);
    Send(grid, LCM_INSERTROW, LCSEL_CURSOR, reinterpret_cast<LPARAM>(&row));
  }
}
