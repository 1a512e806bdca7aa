#pragma once
#define IDD_DEMO 100
#define IDC_ORDERS 101
#define IDC_VIRTUAL 102
#define IDC_SMALL 103
#define IDC_STATUS 104
#define IDC_SAVELAYOUT 105
#define IDC_LOADLAYOUT 106
