#pragma once
#define IDD_DEMO 100
#define IDC_ORDERS 101
#define IDC_VIRTUAL 102
#define IDC_SMALL 103
#define IDC_STATUS 104
#define IDC_SAVELAYOUT 105
#define IDC_LOADLAYOUT 106
#define IDC_SORTCUSTOMER 107
#define IDC_SORTAMOUNT 108
// The grids' LCS_ styles: orders with row numbers, owner-defined headings, grid lines and
// multiple row selection (its editable columns are marked LCCS_EDIT); the virtual grid with single row selection; the small grid
// with letters, row buttons, multiple row selection and editing. Every grid has a selection
// style, so that Ctrl+C copies its selected rows.
#define DEMO_ORDERS_STYLE 0x42F0
#define DEMO_VIRTUAL_STYLE 0x41F1
#define DEMO_SMALL_STYLE 0x22E4
