/* A minimal complete application of the grid control, in C.
 *
 * It creates a parent window with a grid, defines three columns, inserts rows (refusing one
 * through the LCN_ROWINSERTING veto), reads a row back, and then switches a second grid to
 * virtual mode, answering the control's row requests from computed data. It prints what it saw
 * and exits with 0 when everything behaved as documented. */
#include <stdio.h>
#include <string.h>

#include <lattice.h>

#define ID_GRID 100
#define ID_VIRTUAL 101

#pragma pack(push, 1)
typedef struct {
    long id;          /* LCT_INT4 */
    char name[20];    /* LCT_ZSTRING, length 20 */
    double price;     /* LCT_REAL8 */
} PRODUCT;            /* 32 bytes: the data part of the grid's 36-byte row record */
#pragma pack(pop)

static int g_inserted = 0;
static int g_refused = 0;

/* The parent answers notifications through LCM_SETNOTIFYRESULT: a non-zero answer to
 * LCN_ROWINSERTING refuses the row. Here rows whose id is negative are refused. */
static LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COMMAND && LOWORD(wParam) == ID_GRID) {
        HWND grid = (HWND)lParam;
        switch (HIWORD(wParam)) {
        case LCN_ROWINSERTING: {
            PRODUCT *pending = (PRODUCT *)GetWindowLongPtrA(hwnd, GWLP_USERDATA);
            if (pending != NULL && pending->id < 0) {
                SendMessageA(grid, LCM_SETNOTIFYRESULT, 0, 1); /* veto */
                ++g_refused;
            }
            return 0;
        }
        case LCN_ROWINSERTED:
            ++g_inserted;
            return 0;
        }
        return 0;
    }
    /* Virtual mode: the control asks its parent for rows with a request record. */
    if (msg >= LCM_VGETROW && msg <= LCM_VGETPOS && LOWORD(wParam) == ID_VIRTUAL) {
        LATTICEVREQUEST *rq = (LATTICEVREQUEST *)lParam;
        DWORD key = rq->dwKey;
        const DWORD rows = 1000000;
        if (msg == LCM_VGETFIRST) key = 0;
        else if (msg == LCM_VGETLAST) key = rows - 1;
        else if (msg == LCM_VGETPREV) { if (key == 0) return 0; --key; }
        else if (msg == LCM_VGETNEXT) { if (key + 1 >= rows) return 0; ++key; }
        else if (msg == LCM_VGETPOS) key = rows / 100 * key;
        if (key >= rows) return 0; /* no such row: the status stays LCVREQ_PENDING */
        {
            PRODUCT p;
            memset(&p, 0, sizeof p);
            p.id = (long)key;
            sprintf(p.name, "item %lu", (unsigned long)key);
            p.price = key * 0.25;
            memcpy(rq->lpData, &p, sizeof p);
        }
        rq->dwKey = key;
        rq->lStatus = LCVREQ_SUPPLIED;
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

static void DefineColumns(HWND grid)
{
    SendMessageA(grid, LCM_SETCOLCOUNT, 3, 0);
    SendMessageA(grid, LCM_SETCOLTYPE, 0, LCT_INT4);
    SendMessageA(grid, LCM_SETCOLTYPE, 1, LCT_ZSTRING);
    SendMessageA(grid, LCM_SETCOLLENGTH, 1, 20);
    SendMessageA(grid, LCM_SETCOLTYPE, 2, LCT_REAL8);
    SendMessageA(grid, LCM_SETCOLPICTURE, 2, (LPARAM)"#,##0.00");
    SendMessageA(grid, LCM_SETCOLHEADING, 0, (LPARAM)"Id");
    SendMessageA(grid, LCM_SETCOLHEADING, 1, (LPARAM)"Name");
    SendMessageA(grid, LCM_SETCOLHEADING, 2, (LPARAM)"Price");
}

int main(void)
{
    WNDCLASSA wc;
    HWND parent, grid, virt;
    PRODUCT rows[3] = {{1, "Hammer", 12.5}, {-1, "Refused", 0}, {2, "Saw", 20.0}};
    PRODUCT back;
    char text[LC_TEXTBUFFER];
    int i, failures = 0;

    if (LatticeLoadLib() != LATTICE_LOADLIB_RESULT) return 1;

    memset(&wc, 0, sizeof wc);
    wc.lpfnWndProc = ParentProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = "MinimalParent";
    RegisterClassA(&wc);
    parent = CreateWindowA("MinimalParent", "Minimal grid", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                           NULL, NULL, wc.hInstance, NULL);
    grid = CreateWindowA(LATTICE_CLASS, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LCS_OWNERDEF |
                         LCS_HGRID | LCS_VGRID | LCS_ROWNUMBERS, 0, 0, 400, 200, parent,
                         (HMENU)ID_GRID, wc.hInstance, NULL);
    if (grid == NULL) return 2;

    DefineColumns(grid);
    SendMessageA(grid, LCM_SETCURSOR, 0, LC_APPENDROW); /* selector 0 appends at the cursor */
    for (i = 0; i < 3; ++i) {
        SetWindowLongPtrA(parent, GWLP_USERDATA, (LONG_PTR)&rows[i]);
        SendMessageA(grid, LCM_INSERTROW, LCSEL_CURSOR, (LPARAM)&rows[i]);
    }
    SetWindowLongPtrA(parent, GWLP_USERDATA, 0);
    printf("rows: %ld (inserted %d, refused %d)\n", (long)SendMessageA(grid, LCM_GETROWCOUNT, 0, 0),
           g_inserted, g_refused);
    if (SendMessageA(grid, LCM_GETROWCOUNT, 0, 0) != 2 || g_refused != 1) ++failures;

    /* Read row 1 back: put the cursor on it and use selector 0. */
    SendMessageA(grid, LCM_SETCURSOR, 0, 1);
    memset(&back, 0, sizeof back);
    SendMessageA(grid, LCM_GETROW, LCSEL_CURSOR, (LPARAM)&back);
    FormatData(NULL, text, "#,##0.00", &back.price, LCT_REAL8, sizeof back.price, 0, 0);
    printf("row 1: %ld %s %s\n", back.id, back.name, text);
    if (back.id != 2 || strcmp(back.name, "Saw") != 0 || strcmp(text, "20.00") != 0) ++failures;

    /* A virtual grid over a million computed rows. */
    virt = CreateWindowA(LATTICE_CLASS, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LCS_VIRTUALMEM |
                         LCS_OWNERDEF | LCS_ROWNUMBERS, 0, 210, 400, 200, parent,
                         (HMENU)ID_VIRTUAL, wc.hInstance, NULL);
    DefineColumns(virt);
    SendMessageA(virt, LCM_SETVIRTUAL, 0, 1000000);
    SendMessageA(virt, LCM_SETCURSOR, 0, 0);
    memset(&back, 0, sizeof back);
    SendMessageA(virt, LCM_GETROW, LCSEL_CURSOR, (LPARAM)&back);
    printf("virtual row 0: %ld %s\n", back.id, back.name);
    if (back.id != 0 || strcmp(back.name, "item 0") != 0) ++failures;

    DestroyWindow(parent);
    printf(failures == 0 ? "ok\n" : "FAILED\n");
    return failures;
}
