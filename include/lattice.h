/*
 * lattice.h - public interface of lattice.dll, the MKLattice grid control
 * for 32-bit Windows.
 *
 * Applications place a window of class LATTICE_CLASS ("MKLattice") in a
 * dialog or create it as a child window, drive it with the LCM_ messages,
 * and receive LCN_ notifications as WM_COMMAND in the parent.  All numeric
 * constants are in <lattice_defs.h>, included below; this header adds the
 * records that carry pointers and the exported functions.
 *
 * Define LATTICE_BUILDING_DLL when compiling the library itself (its
 * exports come from the module definition file).
 */
#ifndef LATTICE_H
#define LATTICE_H

#include <windows.h>
#include <custcntl.h>

#include "lattice_defs.h"
#include "lattice_diag.h"

#ifdef LATTICE_BUILDING_DLL
#define LATTICEAPI
#else
#define LATTICEAPI __declspec(dllimport)
#endif

LATTICE_STATIC_ASSERT(LCM_BASE == WM_USER, lcm_base_is_wm_user);

#ifdef __cplusplus
extern "C" {
#endif

#pragma pack(push, 1)

/* Pointer column descriptor (40 bytes on Win32) of LCM_GETCOLDESC25,
 * LCM_SETCOLDESC25 and LCM_INSERTCOLUMN25.  Setting leaves a string
 * unchanged when its pointer is NULL; getting copies each string into the
 * buffer its pointer names (picture LC_MAXPICTURE, heading LC_MAXHEADING,
 * name LC_MAXNAME bytes, list items LCM_GETCOLLISTSIZE bytes). */
typedef struct tagLATTICECOLDESC25 {
    WORD  wVersion;       /* must be LATTICE_CFG_VERSION (25) */
    WORD  wStyle;         /* LCCS_ */
    WORD  wType;          /* LCT_ */
    WORD  wLength;        /* data length */
    SHORT nWidth;         /* width units */
    WORD  wReserved;      /* not used */
    DWORD dwData1;        /* application value 1 */
    DWORD dwData2;        /* application value 2 */
    DWORD dwEditStyle;    /* ES_ | LCES_ */
    LPSTR lpszPicture;    /* or NULL */
    LPSTR lpszHeading;    /* or NULL */
    LPSTR lpszName;       /* or NULL */
    LPSTR lpszList;       /* TAB-separated list items, or NULL */
} LATTICECOLDESC25, *LPLATTICECOLDESC25;

/* Table descriptor (24 bytes on Win32) of LCM_GETTABLEDESC and
 * LCM_SETTABLEDESC.  The getter fills version, column count, style,
 * extended style and the descriptors, and leaves the other fields. */
typedef struct tagLATTICETABLEDESC {
    WORD  wReserved1;     /* not used */
    WORD  wVersion;       /* must be LATTICE_CFG_VERSION (25) */
    WORD  wColumns;       /* column count */
    WORD  wStyle;         /* window style low word; 0 keeps the control's */
    SHORT nLabelWidth;    /* row-label width, pixels */
    WORD  wReserved2;     /* not used */
    DWORD dwExtStyle;     /* LCXS_ */
    WORD  wLabelColStyle; /* LCCS_ bits of the row-label column */
    WORD  wHeadingResize; /* LCROWRESIZE_ mode of the heading row */
    LPLATTICECOLDESC25 lpColumns; /* array of wColumns descriptors, or NULL */
} LATTICETABLEDESC, *LPLATTICETABLEDESC;

/* Virtual-mode request record (12 bytes on Win32), lParam of the
 * LCM_VGETROW .. LCM_VGETPOS requests the control sends its parent. */
typedef struct tagLATTICEVREQUEST {
    LONG   lStatus;       /* in: LCVREQ_PENDING; out: LCVREQ_SUPPLIED, or no such row */
    DWORD  dwKey;         /* in: the reference; out: the row's key or index */
    LPVOID lpData;        /* the row's data part, to be filled in row record layout */
} LATTICEVREQUEST, *LPLATTICEVREQUEST;

#pragma pack(pop)

typedef LATTICECOLDESC      *LPLATTICECOLDESC;
typedef LATTICECOLORS       *LPLATTICECOLORS;
typedef LATTICECONFIGHEADER *LPLATTICECONFIGHEADER;

LATTICE_STATIC_ASSERT(sizeof(COLORREF) == sizeof(uint32_t), colorref_size);
#if defined(_WIN32) && !defined(_WIN64)
LATTICE_STATIC_ASSERT(sizeof(LATTICECOLDESC25) == LATTICE_COLDESC25_SIZE, coldesc25_size);
LATTICE_STATIC_ASSERT(offsetof(LATTICECOLDESC25, lpszPicture) == 24, coldesc25_layout);
LATTICE_STATIC_ASSERT(sizeof(LATTICETABLEDESC) == LATTICE_TABLEDESC_SIZE, tabledesc_size);
LATTICE_STATIC_ASSERT(offsetof(LATTICETABLEDESC, lpColumns) == 20, tabledesc_layout);
LATTICE_STATIC_ASSERT(sizeof(LATTICEVREQUEST) == LATTICE_VREQUEST_SIZE, vrequest_size);
#endif

/* ------------------------------------------------------------------------
 * Exported functions (ordinal in brackets)
 * ---------------------------------------------------------------------- */

/* Library [1, 7] */
LATTICEAPI int  WINAPI WEP(int nParam);            /* destroys the cursors; 0 */
LATTICEAPI WORD WINAPI LatticeLoadLib(void);       /* LATTICE_LOADLIB_RESULT; loads the library */

/* Window procedures [5, 9, 47, 48, 49, 50] */
LATTICEAPI LRESULT CALLBACK LatticeWndFn(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LATTICEAPI LRESULT CALLBACK StashProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LATTICEAPI LRESULT CALLBACK LCListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LATTICEAPI LRESULT CALLBACK ComboBoxEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LATTICEAPI LRESULT CALLBACK EqualEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LATTICEAPI LRESULT CALLBACK NewEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

/* Custom-control interface for dialog editors [2, 3] */
LATTICEAPI UINT CALLBACK CustomControlInfoA(LPCCINFOA lpInfo); /* 1; fills *lpInfo unless NULL */
LATTICEAPI BOOL CALLBACK LatticeStyleFn(HWND hwndParent, LPCCSTYLEA lpStyle); /* nonzero on OK */

/* Cell text [26, 37].  FormatData writes the text of the value at lpValue
 * through the picture (NULL or "" means "@") into lpszOut, which must hold
 * LC_TEXTBUFFER bytes, and answers the length written.  hdc, nWidth (pixels,
 * 0 = none) and chOverflow (0 = none) serve only fill and overflow.
 * SetCellData stores lpszText into the value through the input picture
 * derived from the display picture lpszPicture (NULL counts as "").  A
 * two-digit year typed into a date becomes the year from 1900 to 2099 with
 * those digits that is nearest the stored date (in an empty field, nearest
 * the current year, a tie taking the earlier; a DOS date takes no year
 * before 1980), and a stored year that ends in those digits is kept. */
LATTICEAPI int WINAPI FormatData(HDC hdc, LPSTR lpszOut, LPCSTR lpszPicture,
                                 const void *lpValue, UINT uType, UINT uLength,
                                 int nWidth, char chOverflow);
LATTICEAPI void WINAPI SetCellData(void *lpValue, LPCSTR lpszText, LPCSTR lpszPicture,
                                   UINT uLength, UINT uType);

/* Loading LATTICECFG resources [41, 42, 43]: LCLOAD_ results or LCERR_. */
LATTICEAPI int WINAPI SetupLattice(HINSTANCE hInst, LPCSTR lpszResName, HWND hwndLattice);
/* lpszResName NULL or "": the name is LATTICE_RESNAME_FORMAT (prefix, nID). */
LATTICEAPI int WINAPI SetupDlgLattice(HINSTANCE hInst, HWND hwndDlg, int nID,
                                      LPCSTR lpszResName, LPCSTR lpszPrefix);
/* Every MKLattice child of hwndDlg; 0, or the first failing result. */
LATTICEAPI int WINAPI SetupMultiLattice(HINSTANCE hInst, HWND hwndDlg, LPCSTR lpszPrefix);

/* Resource script text [22, 23, 24, 25]: LCLOAD_ results.  hBuffer is a
 * movable global block owned by the caller: DlgBuffSaveLattice grows it as
 * needed and writes NUL-terminated text; DlgBuffLoadLattice reads
 * NUL-terminated text from it.  hFile is an open file handle. */
LATTICEAPI int WINAPI DlgBuffSaveLattice(HGLOBAL hBuffer, LPCSTR lpszResName, HWND hwndLattice);
LATTICEAPI int WINAPI DlgBuffLoadLattice(HGLOBAL hBuffer, LPCSTR lpszResName, HWND hwndLattice);
LATTICEAPI int WINAPI DlgFileSave(HANDLE hFile, HWND hwndDlg, LPCSTR lpszDlgName);
LATTICEAPI int WINAPI DlgFileLoad(HANDLE hFile, HWND hwndDlg, LPCSTR lpszUnused);

/* Diagnostics [100]: fills *lpDiag (cbSize set by the caller) with the
 * library's live counters; FALSE for a bad pointer or size. See lattice_diag.h. */
LATTICEAPI BOOL WINAPI LatticeDiagnostics(LATTICEDIAG *lpDiag);

/* Design-time dialog procedures [31-36, 44, 45, 46] */
LATTICEAPI INT_PTR CALLBACK ColStyleDlgFn(HWND hdlg, UINT msg, WPARAM wParam, LPARAM lParam);
LATTICEAPI INT_PTR CALLBACK ColInsertDlgFn(HWND hdlg, UINT msg, WPARAM wParam, LPARAM lParam);
LATTICEAPI INT_PTR CALLBACK ColCopyDlgFn(HWND hdlg, UINT msg, WPARAM wParam, LPARAM lParam);
LATTICEAPI INT_PTR CALLBACK ColMoveDlgFn(HWND hdlg, UINT msg, WPARAM wParam, LPARAM lParam);
LATTICEAPI INT_PTR CALLBACK ColDeleteDlgFn(HWND hdlg, UINT msg, WPARAM wParam, LPARAM lParam);
LATTICEAPI INT_PTR CALLBACK ExtStyleDlgFn(HWND hdlg, UINT msg, WPARAM wParam, LPARAM lParam);
LATTICEAPI INT_PTR CALLBACK ColListDlgFn(HWND hdlg, UINT msg, WPARAM wParam, LPARAM lParam);
LATTICEAPI INT_PTR CALLBACK EditStyleDlgFn(HWND hdlg, UINT msg, WPARAM wParam, LPARAM lParam);
LATTICEAPI INT_PTR CALLBACK SortDlgFn(HWND hdlg, UINT msg, WPARAM wParam, LPARAM lParam);

#ifdef __cplusplus
}
#endif

#endif /* LATTICE_H */
