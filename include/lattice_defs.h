/*
 * lattice_defs.h - numeric constants, names and fixed-width binary layouts
 * of the lattice grid control.
 *
 * This header needs no <windows.h>: it holds integer literals, string
 * literals and structs built from <stdint.h> types only, so the portable
 * core and the native tests can include it.  Win32 applications include
 * <lattice.h>, which includes this file and adds the prototypes of the
 * exported functions and the records that carry pointers.
 *
 * Conventions of the message interface:
 *  - message n is LCM_BASE + n (LCM_BASE equals WM_USER);
 *  - results are signed 32-bit: getters answer the value, setters and
 *    actions answer 0, negative values are LCERR_ codes;
 *  - columns are 0-based 16-bit numbers in the low word of wParam,
 *    rows are 0-based signed 32-bit numbers;
 *  - "row sel", "col sel" and "cell sel" mean a selector word in wParam
 *    (see LCSEL_); "width units" are quarters of the horizontal dialog
 *    base unit (pixels = units * base / 4).
 */
#ifndef LATTICE_DEFS_H
#define LATTICE_DEFS_H

#include <stddef.h>
#include <stdint.h>

/* ------------------------------------------------------------------------
 * Compile-time checks, usable in C89/C99, C11 and C++.
 * ---------------------------------------------------------------------- */
#if defined(__cplusplus) && __cplusplus >= 201103L
#define LATTICE_STATIC_ASSERT(cond, tag) static_assert(cond, #tag)
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
#define LATTICE_STATIC_ASSERT(cond, tag) _Static_assert(cond, #tag)
#else
#define LATTICE_STATIC_ASSERT(cond, tag) \
    typedef char lattice_static_assert_##tag[(cond) ? 1 : -1]
#endif

/* ------------------------------------------------------------------------
 * Names
 * ---------------------------------------------------------------------- */
#define LATTICE_CLASS          "MKLattice"   /* the grid window class */
#define LATTICE_EDITCLASS      "lcedit"      /* plain in-cell editor */
#define LATTICE_EQUALCLASS     "lcequal"     /* editor with = and ... buttons */
#define LATTICE_COMBOCLASS     "lcComboBox"  /* drop-down list editor */
#define LATTICE_STASHCLASS     "LCStash"     /* design-time configuration stash */
#define LATTICE_RESTYPE        "LATTICECFG"  /* resource type of configurations */
#define LATTICE_CUSTCNTL_NOTIFY "CUSTCNTL_NOTIFY" /* registered message name */
#define LATTICE_VBXCLASS_PART  "LatticeVBX"  /* wrapper classes containing this
                                                receive their own notifications */
#define LATTICE_DESIGNTEXT     "MKDesignLattice" /* design-mode window text (VB) */
#define LATTICE_HELPFILE       "Lattice.hlp"
#define LATTICE_RESNAME_FORMAT "%sLattice%d" /* prefix or window text, control id */
#define LATTICE_DEFNULLTEXT    "[NULL]"      /* null text after a reset */

/* WIN.INI section and keys, read once when the library loads. */
#define LATTICE_INI_SECTION        "MKLattice"
#define LATTICE_INI_RCVERSION31    "RCVersion31"    /* Y: symbolic LCCS_ names in scripts */
#define LATTICE_INI_WRITEPRIVSTYLE "WritePrivStyle" /* Y: scripts carry the window style */

/* LatticeLoadLib always answers this. */
#define LATTICE_LOADLIB_RESULT 37

/* ------------------------------------------------------------------------
 * Window styles LCS_ (low word of the window style)
 * ---------------------------------------------------------------------- */
#define LCS_VIRTUALMEM  0x0001 /* virtual memory model: the parent supplies rows */
#define LCS_EDIT        0x0004 /* every column editable unless LCCS_PROTECT */
#define LCS_RESIZE      0x0008 /* column widths can be dragged */
#define LCS_NONE        0x0000 /* no column headings */
#define LCS_NUMBERS     0x0010 /* headings are column numbers */
#define LCS_LETTERS     0x0020 /* headings are letters A..Z, BA.. */
#define LCS_OWNERDEF    0x0030 /* headings are the columns' heading texts */
#define LCS_HGRID       0x0040 /* horizontal grid lines */
#define LCS_VGRID       0x0080 /* vertical grid lines */
#define LCS_ROWSELECT   0x0100 /* single row selection */
#define LCS_MULTIROW    0x0200 /* multiple row selection (4-byte selection word per row) */
#define LCS_COLSELECT   0x0400 /* single column selection */
#define LCS_MULTICOL    0x0800 /* multiple column selection */
#define LCS_SMALLDATA   0x0000 /* normal memory model */
#define LCS_LARGEDATA   0x1000 /* large model: column layout frozen while rows exist */
#define LCS_ROWBUTTONS  0x2000 /* row labels drawn as buttons */
#define LCS_ROWNUMBERS  0x4000 /* row labels show row numbers */
#define LCS_DROPDOWN    0x8000 /* drop-down grid */
#define LCS_AUTODROPDN  0x8002 /* drop-down grid that opens on focus, closes on focus loss */

#define LCSMASK_HEADING 0x0030 /* the two heading bits of the window style */

/* ------------------------------------------------------------------------
 * Extended style bits LCXS_ (LCM_GETEXTSTYLE / LCM_SETEXTSTYLE)
 * ---------------------------------------------------------------------- */
#define LCXS_TABNEXTCELL  0x0001 /* Tab: next cell, Ctrl+Tab: next control (else reverse) */
#define LCXS_ENDTAB       0x0002 /* Tab ends an in-cell edit */
#define LCXS_ENDLEFTRIGHT 0x0004 /* Left/Right end an in-cell edit */
#define LCXS_ENDUPDOWN    0x0008 /* Up/Down end an in-cell edit */
#define LCXS_ENDCTRLTAB   0x0010 /* Ctrl+Tab ends an in-cell edit */
#define LCXS_ENDCLICK     0x0020 /* a click elsewhere ends an in-cell edit */
#define LCXS_COLUMNWISE   0x0040 /* next cell goes down the column */
#define LCXS_OWNERDRAW    0x0080 /* LCN_OWNERDRAW before cells and labels are drawn */
#define LCXS_AUTOINSERT   0x0100 /* moving past a non-empty last row appends a row */
#define LCXS_ROWRESIZE    0x0200 /* rows can be resized with the mouse */

/* ------------------------------------------------------------------------
 * Column styles LCCS_ (column flags word; the row-label column uses
 * RESIZE, FIXED, HIDDEN, CENTER and RIGHT of the same bits)
 * ---------------------------------------------------------------------- */
#define LCCS_RESIZE     0x0001 /* the user may resize the column */
#define LCCS_FIXED      0x0002 /* the user may not change the width */
#define LCCS_EDIT       0x0004 /* editable */
#define LCCS_PROTECT    0x0008 /* never editable */
#define LCCS_HIDDEN     0x0020 /* not shown, takes no space */
#define LCCS_LEFT       0x0000 /* cell text left (0x00C0 also counts as left) */
#define LCCS_CENTER     0x0040 /* cell text centred */
#define LCCS_RIGHT      0x0080 /* cell text right */
#define LCCS_HEADLEFT   0x0000 /* heading left */
#define LCCS_HEADCENTER 0x0100 /* heading centred */
#define LCCS_HEADRIGHT  0x0200 /* heading right */
#define LCCS_SORTCASEI  0x0400 /* sort key compares text ignoring case */
#define LCCS_BOUNDCOL   0x0800 /* stored only; no meaning to the control */
#define LCCS_LOCKED     0x2000 /* stays at the left, does not scroll */
#define LCCS_SORTKEY1   0x4000 /* sort key 1 */
#define LCCS_SORTKEY2   0x1000 /* sort key 2 */
#define LCCS_SORTKEY3   0x5000 /* sort key 3 (both key bits) */
#define LCCS_SORTDES    0x8000 /* the sort key sorts descending */

#define LCCSMASK_JUSTIFY     0x00C0 /* cell justification bits */
#define LCCSMASK_HEADJUSTIFY 0x0300 /* heading justification bits */
#define LCCSMASK_SORTKEY     0x5000 /* the key number bits */

/* ------------------------------------------------------------------------
 * Data types LCT_ (column type word)
 * ---------------------------------------------------------------------- */
#define LCT_INT1        0x81 /* signed 8-bit */
#define LCT_INT2        0x82 /* signed 16-bit */
#define LCT_INT4        0x83 /* signed 32-bit */
#define LCT_REAL4       0x84 /* IEEE single */
#define LCT_REAL8       0x85 /* IEEE double */
#define LCT_CHAR        0x86 /* one character */
#define LCT_ZSTRING     0x87 /* NUL-terminated string in a field of any length */
#define LCT_FILEDATE    0x88 /* MS-DOS file date, 16 bits */
#define LCT_FILETIME    0x89 /* MS-DOS file time, 16 bits */
#define LCT_CDATETIME   0x8A /* C struct tm, nine 32-bit fields (LATTICETM) */
#define LCT_UINT1       0x91 /* unsigned 8-bit */
#define LCT_UINT2       0x92 /* unsigned 16-bit */
#define LCT_UINT4       0x93 /* unsigned 32-bit */
#define LCT_CHECKBOX    0x94 /* 32-bit, nonzero = checked */
#define LCT_BITMAP      0x95 /* reserved; treated as unknown */
#define LCT_SQLVARCHAR  0x27 /* count byte, then characters */
#define LCT_SQLCHAR     0x2F /* NUL-padded characters, no terminator required */
#define LCT_SQLINT1     0x30 /* unsigned 8-bit */
#define LCT_SQLBIT      0x32 /* one byte, nonzero = true */
#define LCT_SQLINT2     0x34 /* signed 16-bit */
#define LCT_SQLINT4     0x38 /* signed 32-bit */
#define LCT_SQLMONEY    0x3C /* money (LATTICEMONEY) */
#define LCT_SQLDATETIME 0x3D /* days since 1900-01-01 and 1/300 s ticks (LATTICESQLDATETIME) */
#define LCT_SQLFLT8     0x3E /* IEEE double */

/* ------------------------------------------------------------------------
 * Edit style bits LCES_ (column edit style word, LCM_SETCOLEDITSTYLE).
 * The same word also takes the ES_ styles ES_MULTILINE, ES_UPPERCASE,
 * ES_LOWERCASE, ES_PASSWORD, ES_AUTOVSCROLL, ES_AUTOHSCROLL, ES_WANTRETURN.
 * ---------------------------------------------------------------------- */
#define LCES_EQUALBUTTON  0x0200 /* editor shows an equal-sign button */
#define LCES_DIALOGBUTTON 0x2000 /* editor shows an ellipsis button */

/* ------------------------------------------------------------------------
 * Hit zones LCHT_ (LCM_GETNOTIFYHIT)
 * ---------------------------------------------------------------------- */
#define LCHT_NOWHERE    0 /* no row or no column */
#define LCHT_HEADING    1 /* a column heading */
#define LCHT_COLSIZER   2 /* right border of a resizable column or label column */
#define LCHT_CELL       3 /* a data cell */
#define LCHT_LABEL      4 /* a row label, or the top-left corner */
#define LCHT_ROWSIZER   5 /* lower border of a resizable row or heading */

/* ------------------------------------------------------------------------
 * Error results LCERR_
 * ---------------------------------------------------------------------- */
#define LCERR_FAIL          (-1)  /* not allowed now, or refused by the parent */
#define LCERR_BADMESSAGE    (-2)  /* private message number not handled */
#define LCERR_NONE          (-3)  /* no such item / end of an iteration */
#define LCERR_BADCOLUMN     (-4)  /* column or column selector out of range */
#define LCERR_BADROW        (-5)  /* row or row selector out of range, or no rows */
#define LCERR_BADCOUNT      (-6)  /* column count 0 for LCM_SETCOLCOUNT */
#define LCERR_BADWIDTH      (-8)  /* negative width */
#define LCERR_FIXEDLENGTH   (-10) /* the type fixes the column length */
#define LCERR_BUFFERSMALL   (-11) /* descriptor buffer smaller than the descriptor */
#define LCERR_NULLPOINTER   (-12) /* required pointer or name missing or empty */
#define LCERR_BADHANDLE     (-13) /* window or module handle missing; drop-down height 0 */
#define LCERR_NOMEMORY      (-21) /* global memory could not be had or grown */
#define LCERR_LOCKFAILED    (-22) /* no instance record, or a block could not be locked */
#define LCERR_TOOLARGE      (-24) /* string or size over its limit */
#define LCERR_NORESOURCE    (-25) /* configuration resource not found or not loadable */
#define LCERR_RESOURCELOCK  (-26) /* configuration resource could not be locked */
#define LCERR_NOTCACHED     (-27) /* virtual: row not in the row window, or key unknown */
#define LCERR_FETCHFAILED   (-28) /* virtual: the parent did not supply the row */

/* ------------------------------------------------------------------------
 * Special row and column numbers
 * ---------------------------------------------------------------------- */
#define LC_HEADINGROW      (-4)   /* the heading row, where a message allows it */
#define LC_LABELCOL        0xFFFB /* the row-label column (-5 as 16 bits) */
#define LC_NOROW           (-3)   /* none / past the end (row cursor) */
#define LC_NOCOL           0xFFFD /* none / past the end (column cursor) */
#define LC_APPENDROW       (-2)   /* append position in a row cursor / move target */
#define LC_APPENDCOL       0xFFFE /* append position in a column cursor / move target */
#define LC_LASTROW         (-1)   /* the last row (move/copy target, LCM_SETCURSOR) */
#define LC_LASTCOL         0xFFFF /* the last column (move/copy target) */
#define LC_BEFOREFIRSTROW  (-16)  /* before the first row (start of an iteration) */
#define LC_BEFOREFIRSTCOL  0xFFF0 /* before the first column (start of an iteration) */
#define LC_NOWHEREROW      (-6)   /* hit test: no row under the point */
#define LC_NOWHERECOL      0xFFFA /* hit test: no column under the point */
#define LC_ROWBAND_ALL     (-10)  /* repaint band: y = 0 to the bottom row */
#define LC_ROWBAND_DATA    (-11)  /* repaint band: below the headings to the bottom row */
#define LC_COLBAND_ALL     0xFFF6 /* repaint band: x = 0 to the right column */
#define LC_COLBAND_DATA    0xFFF5 /* repaint band: right of the labels to the right column */

/* ------------------------------------------------------------------------
 * Selectors (wParam of row, column and cell messages)
 * ---------------------------------------------------------------------- */
#define LCSEL_CURSOR     0x00 /* the row/column cursor (LCM_SETCURSOR) */
#define LCSEL_CURRENT    0x01 /* the current row/column/cell */
#define LCSEL_FIRSTSEL   0x02 /* the first selected row/column (not for cells) */
#define LCSEL_NEXTSEL    0x03 /* the next selected one of an iteration (not for cells) */
#define LCSEL_MODEMASK   0x03
#define LCSEL_ADVANCE    0x04 /* afterwards advance the cursor */
#define LCSEL_STEPBACK   0x08 /* afterwards step the cursor back */
#define LCSEL_DOWNCOLUMN 0x10 /* cells: step down the column instead of along the row */

/* ------------------------------------------------------------------------
 * Argument values of particular messages
 * ---------------------------------------------------------------------- */
/* LCM_EDIT wParam (bit 0x04 is ignored) */
#define LCEDIT_QUERY     0 /* answers 1 while editing */
#define LCEDIT_BEGIN     1
#define LCEDIT_END       2 /* end and store */
#define LCEDIT_CANCEL    3 /* end and discard */

/* LCM_GETEDITKEY / LCM_SETEDITKEY wParam */
#define LCEDITKEY_START  1  /* default VK_F2 */
#define LCEDITKEY_ACCEPT 2  /* default VK_RETURN */
#define LCEDITKEY_CANCEL 3  /* default VK_ESCAPE */
#define LCEDITKEY_BOTH   66 /* get only: accept key low word, cancel key high word */

/* LCM_GETMETRIC wParam */
#define LCMETRIC_ROWHEIGHT     1 /* default row height, pixels */
#define LCMETRIC_DATAWIDTH     2 /* total width of the columns, pixels */
#define LCMETRIC_HEADINGHEIGHT 3 /* heading height, pixels */
#define LCMETRIC_LABELWIDTH    4 /* row-label width, pixels */

/* LCM_SETCELLVALIGN wParam (stored & 12) */
#define LCVALIGN_TOP     0
#define LCVALIGN_CENTER  4
#define LCVALIGN_BOTTOM  8
#define LCVALIGN_MASK    12

/* Row resize modes: LCM_GETROWRESIZE / LCM_SETROWRESIZE, heading resize
 * mode of the configuration formats */
#define LCROWRESIZE_DEFAULT 0
#define LCROWRESIZE_ADJUST  1
#define LCROWRESIZE_FIXED   2

/* Cell flags (LCM_GETCELLFLAGS / LCM_SETCELLFLAGS); other bits are the
 * application's */
#define LCCF_NULL        0x0001 /* the cell shows the null text */

/* Colour record value meaning "not set here, look further" */
#define LCCOLOR_NOTSET   0x00676981u

/* "CUSTCNTL_NOTIFY" wParam */
#define LCCUSTCNTL_DETACH 1 /* answers the configuration handle, window keeps none */
#define LCCUSTCNTL_ATTACH 2 /* lParam = configuration handle to attach */

/* Virtual-mode request record: status on entry, and status of a supplied row */
#define LCVREQ_PENDING   (-1)
#define LCVREQ_SUPPLIED  0

/* ------------------------------------------------------------------------
 * Limits
 * ---------------------------------------------------------------------- */
#define LC_MAXPICTURE    120  /* picture bytes, terminator included */
#define LC_MAXHEADING    200  /* heading bytes, terminator included */
#define LC_MAXNAME       100  /* column name bytes, terminator included */
#define LC_MAXNULLTEXT   1000 /* null text */
#define LC_MAXDATALEN    1000 /* column data length */
#define LC_MAXCOLUMNS    250  /* columns that insertion can reach */
#define LC_MAXLISTITEM   199  /* characters of one list item */
#define LC_TEXTBUFFER    1024 /* output buffer for FormatData, bytes */

/* Row record prefix before the data part: the attribute number, preceded
 * by the selection word with LCS_MULTIROW.  Record lengths are multiples
 * of 4. */
#define LC_ROWPREFIX          4
#define LC_ROWPREFIX_MULTIROW 8

/* ------------------------------------------------------------------------
 * Control messages LCM_ (message n = LCM_BASE + n).
 * Comments: wParam; lParam -> result.  "-" = unused.
 * ---------------------------------------------------------------------- */
#define LCM_BASE 0x0400 /* WM_USER */

/* Control, configuration block */
#define LCM_RESET             (LCM_BASE + 0)   /* -; - -> 0. Empty the control, keep settings */
#define LCM_DELETEALLROWS     (LCM_BASE + 1)   /* -; - -> 0 */
#define LCM_GETSTYLE          (LCM_BASE + 2)   /* -; - -> window style with drop-down state */
#define LCM_SETSTYLE          (LCM_BASE + 3)   /* -; style -> 0 */
#define LCM_GETCONFIGSIZE     (LCM_BASE + 4)   /* -; - -> bytes of the configuration block */
#define LCM_GETCONFIG         (LCM_BASE + 5)   /* -; buffer -> 0 */
#define LCM_SETCONFIG         (LCM_BASE + 6)   /* -; configuration block -> 0 or error */

/* Columns */
#define LCM_GETCOLCOUNT       (LCM_BASE + 7)   /* -; - -> column count */
#define LCM_SETCOLCOUNT       (LCM_BASE + 8)   /* count; - -> 0. Only without columns */
#define LCM_GETCOLSTYLE       (LCM_BASE + 9)   /* col (or LC_LABELCOL); - -> LCCS_ word */
#define LCM_SETCOLSTYLE       (LCM_BASE + 10)  /* col (or LC_LABELCOL); LCCS_ word -> 0 */
#define LCM_GETCOLTYPE        (LCM_BASE + 11)  /* col; - -> LCT_ code */
#define LCM_SETCOLTYPE        (LCM_BASE + 12)  /* col; LCT_ code -> 0 */
#define LCM_GETCOLLENGTH      (LCM_BASE + 13)  /* col; - -> data length */
#define LCM_SETCOLLENGTH      (LCM_BASE + 14)  /* col; length -> 0 (clears the column's values) */
#define LCM_GETCOLWIDTH       (LCM_BASE + 15)  /* col (or LC_LABELCOL); - -> width units */
#define LCM_SETCOLWIDTH       (LCM_BASE + 16)  /* col (or LC_LABELCOL); width units -> 0 */
#define LCM_GETCOLPICTURE     (LCM_BASE + 17)  /* col; buffer[LC_MAXPICTURE] -> 0 */
#define LCM_SETCOLPICTURE     (LCM_BASE + 18)  /* col; string -> 0 */
#define LCM_GETCOLHEADING     (LCM_BASE + 19)  /* col; buffer[LC_MAXHEADING] -> 0. Heading as shown */
#define LCM_SETCOLHEADING     (LCM_BASE + 20)  /* col; string (CR LF between lines) -> 0 */
#define LCM_GETCOLNAME        (LCM_BASE + 21)  /* col; buffer[LC_MAXNAME] -> 0 */
#define LCM_SETCOLNAME        (LCM_BASE + 22)  /* col; string -> 0; sends LCN_COLNAME */
#define LCM_GETCOLDATA1       (LCM_BASE + 23)  /* col; - -> application value 1 (0 for a bad column) */
#define LCM_SETCOLDATA1       (LCM_BASE + 24)  /* col; value -> 0 */
#define LCM_GETCOLDATA2       (LCM_BASE + 25)  /* col; - -> application value 2 (0 for a bad column) */
#define LCM_SETCOLDATA2       (LCM_BASE + 26)  /* col; value -> 0 */
#define LCM_FINDCOLUMN        (LCM_BASE + 27)  /* -; name -> first column of that name */

/* Drop-down grid */
#define LCM_DROPDOWN          (LCM_BASE + 28)  /* -; nonzero open, 0 close -> 0 or error */
#define LCM_ISDROPPEDDOWN     (LCM_BASE + 29)  /* -; - -> 1 dropped down (or not a drop-down grid), 0 */

/* Rows, view position, current cell, cursors */
#define LCM_GETROWCOUNT       (LCM_BASE + 30)  /* -; - -> row count */
/* 31 is not used */
#define LCM_GETTOPROW         (LCM_BASE + 32)  /* -; - -> top row */
#define LCM_SETTOPROW         (LCM_BASE + 33)  /* -; row -> 0 or error */
#define LCM_GETLEFTCOL        (LCM_BASE + 34)  /* -; - -> first scrolling column shown */
#define LCM_SETLEFTCOL        (LCM_BASE + 35)  /* col; - -> 0 or error */
#define LCM_GETCURROW         (LCM_BASE + 36)  /* -; - -> current row, LCERR_NONE without rows */
#define LCM_GETCURCOL         (LCM_BASE + 37)  /* -; - -> current column, LCERR_NONE without columns */
#define LCM_SETCURCELL        (LCM_BASE + 38)  /* col; row -> 0 or error */
#define LCM_GETROWCURSOR      (LCM_BASE + 39)  /* -; - -> row cursor */
#define LCM_GETCOLCURSOR      (LCM_BASE + 40)  /* -; - -> column cursor */
#define LCM_SETCURSOR         (LCM_BASE + 41)  /* col; row (LC_LASTROW = last) -> 0 */
#define LCM_GETROW            (LCM_BASE + 42)  /* row sel; buffer -> 0. Copies the data part */
#define LCM_SETROW            (LCM_BASE + 43)  /* row sel; data -> 0, or new index when sorted */
#define LCM_INSERTROW         (LCM_BASE + 44)  /* row sel (append allowed); data or 0 -> new row index */
#define LCM_DELETEROW         (LCM_BASE + 45)  /* row sel; - -> 0 */
#define LCM_MOVEROW           (LCM_BASE + 46)  /* row sel (source); target row / LC_APPENDROW / LC_LASTROW -> 0 */
#define LCM_COPYROW           (LCM_BASE + 47)  /* row sel (source); target as for the move -> 0 */
#define LCM_GETCOLVALUES      (LCM_BASE + 48)  /* col sel; buffer -> 0. All rows' values back to back */
#define LCM_SETCOLVALUES      (LCM_BASE + 49)  /* col sel; packed values -> 0 */
#define LCM_DELETECOLUMN      (LCM_BASE + 50)  /* col sel; - -> 0; sends LCN_COLDELETED */
#define LCM_MOVECOLUMN        (LCM_BASE + 51)  /* col sel (source); target col / LC_APPENDCOL / LC_LASTCOL -> 0 */
#define LCM_COPYCOLUMN        (LCM_BASE + 52)  /* col sel (source); target as for the move -> 0 */
#define LCM_GETCELL           (LCM_BASE + 53)  /* cell sel; buffer -> 0. Raw field (editor text while edited) */
#define LCM_SETCELL           (LCM_BASE + 54)  /* cell sel; raw value -> 0, or row index when re-sorted/edited */
#define LCM_GETCELLRECT       (LCM_BASE + 55)  /* cell sel (heading row, label col allowed); RECT* -> 0 */
#define LCM_NOOP              (LCM_BASE + 56)  /* -; - -> 0 */
#define LCM_GETCLICKENDSEDIT  (LCM_BASE + 57)  /* -; - -> LCXS_ENDCLICK bit (32) or 0 */

/* Selection */
#define LCM_ISROWSELECTED     (LCM_BASE + 58)  /* -; row -> 1 or 0 */
#define LCM_SELECTROW         (LCM_BASE + 59)  /* state; row (-1 = last) -> 0 */
#define LCM_EXTENDROWSEL      (LCM_BASE + 60)  /* -; row -> 0. Inverts from the anchor */
#define LCM_SELECTALLROWS     (LCM_BASE + 61)  /* state; - -> 0 */
#define LCM_GETSELROWCOUNT    (LCM_BASE + 62)  /* -; - -> selected row count */
#define LCM_GETSELROWS        (LCM_BASE + 63)  /* -; int32 array[selected count] -> 0 */
#define LCM_GETFIRSTSELROW    (LCM_BASE + 64)  /* -; - -> first selected row, LCERR_NONE */
#define LCM_GETNEXTSELROW     (LCM_BASE + 65)  /* -; row -> next selected row, LCERR_NONE */
#define LCM_ISCOLSELECTED     (LCM_BASE + 66)  /* col; - -> 1 or 0 */
#define LCM_SELECTCOLUMN      (LCM_BASE + 67)  /* col; state -> 0 */
#define LCM_EXTENDCOLSEL      (LCM_BASE + 68)  /* col; state -> 0 */
#define LCM_SELECTALLCOLS     (LCM_BASE + 69)  /* -; state -> 0 */
#define LCM_GETSELCOLCOUNT    (LCM_BASE + 70)  /* -; - -> selected column count */
#define LCM_GETSELCOLS        (LCM_BASE + 71)  /* -; uint16 array[selected count] -> 0 */
#define LCM_GETFIRSTSELCOL    (LCM_BASE + 72)  /* -; - -> first selected column, LCERR_NONE */
#define LCM_GETNEXTSELCOL     (LCM_BASE + 73)  /* col; - -> next selected column, LCERR_NONE */

/* In-cell editor selection */
#define LCM_GETEDITSEL        (LCM_BASE + 74)  /* -; - -> editor's EM_GETSEL answer, -1 when not editing */
#define LCM_SETEDITSEL        (LCM_BASE + 75)  /* start; end -> editor's EM_SETSEL answer, -1 */
/* 76 to 80 are not used */

/* Visible counts, notification context */
#define LCM_GETVISROWCOUNT    (LCM_BASE + 81)  /* -; - -> fully visible rows */
#define LCM_GETVISCOLCOUNT    (LCM_BASE + 82)  /* -; - -> fully visible columns */
#define LCM_GETNOTIFYROW      (LCM_BASE + 83)  /* -; - -> row of the last notification */
#define LCM_GETNOTIFYCOL      (LCM_BASE + 84)  /* -; - -> column of the last notification (16 bits) */
#define LCM_GETNOTIFYHIT      (LCM_BASE + 85)  /* -; - -> LCHT_ zone of the last mouse notification */
/* 86 is not used */

/* Column descriptors (LATTICECOLDESC) */
#define LCM_GETCOLDESCSIZE    (LCM_BASE + 87)  /* col; - -> descriptor size (23 + string lengths) */
#define LCM_GETCOLDESC        (LCM_BASE + 88)  /* col; LATTICECOLDESC*, size word = buffer size -> 0 */
#define LCM_SETCOLDESC        (LCM_BASE + 89)  /* col; LATTICECOLDESC* -> 0. Only without rows */
#define LCM_INSERTCOLUMN      (LCM_BASE + 90)  /* col sel (append allowed); LATTICECOLDESC* or 0 -> 0 */

#define LCM_GETSELROW         (LCM_BASE + 91)  /* -; - -> selected row (LCS_ROWSELECT), LCERR_NONE */
#define LCM_GETSELCOL         (LCM_BASE + 92)  /* -; - -> selected column (LCS_COLSELECT), LCERR_NONE */

/* Editing */
#define LCM_GETEDITKEY        (LCM_BASE + 93)  /* LCEDITKEY_; - -> virtual key */
#define LCM_SETEDITKEY        (LCM_BASE + 94)  /* LCEDITKEY_ (1..3); virtual key or 0 -> 0 */
#define LCM_EDIT              (LCM_BASE + 95)  /* LCEDIT_; - -> 0, query 1/0 */
#define LCM_GETMETRIC         (LCM_BASE + 96)  /* LCMETRIC_; - -> pixels */

/* Colours (LATTICECOLORS; a null record removes the style) */
#define LCM_SETDEFCOLORS      (LCM_BASE + 97)  /* -; LATTICECOLORS* or 0 -> 0 */
#define LCM_SETROWCOLORS      (LCM_BASE + 98)  /* row sel (heading row allowed); LATTICECOLORS* -> 0 */
#define LCM_SETCOLCOLORS      (LCM_BASE + 99)  /* col sel (label col allowed); LATTICECOLORS* -> 0 */
#define LCM_SETCELLCOLORS     (LCM_BASE + 100) /* cell sel (heading row allowed); LATTICECOLORS* -> 0 */
#define LCM_RESETDEFCOLORS    (LCM_BASE + 101) /* -; - -> 0. System colours */
#define LCM_RESETALLCOLORS    (LCM_BASE + 102) /* -; - -> 0. Every colour style removed */
#define LCM_RESETROWCOLORS    (LCM_BASE + 103) /* row sel; - -> 0 */
#define LCM_RESETCOLCOLORS    (LCM_BASE + 104) /* col sel; - -> 0 */
#define LCM_RESETCELLCOLORS   (LCM_BASE + 105) /* cell sel; - -> 0 */

/* Virtual memory model */
#define LCM_SETVIRTUAL        (LCM_BASE + 106) /* nonzero = keyed; row count (<0 open-ended) -> 0 */
/* Requests sent by the control TO ITS PARENT in virtual mode:
 * wParam = control id, lParam = LATTICEVREQUEST*; the parent sets the
 * status to LCVREQ_SUPPLIED, the key, and writes the row's data. */
#define LCM_VGETROW           (LCM_BASE + 107) /* key/index in: that row */
#define LCM_VGETFIRST         (LCM_BASE + 108) /* the first row */
#define LCM_VGETLAST          (LCM_BASE + 109) /* the last row */
#define LCM_VGETPREV          (LCM_BASE + 110) /* key/index in: the row before it */
#define LCM_VGETNEXT          (LCM_BASE + 111) /* key/index in: the row after it */
#define LCM_VGETPOS           (LCM_BASE + 112) /* 1..99 in: the row at that percentage */

/* Sorting, fonts (LOGFONT*; a null LOGFONT removes the style) */
#define LCM_SETSORTCOLUMN     (LCM_BASE + 113) /* col; nonzero ascending, 0 descending -> 0 */
#define LCM_SETROWFONT        (LCM_BASE + 114) /* row sel (heading row allowed); LOGFONT* -> 0 */
#define LCM_SETCOLFONT        (LCM_BASE + 115) /* col sel (label col allowed); LOGFONT* -> 0 */
#define LCM_SETCELLFONT       (LCM_BASE + 116) /* cell sel (heading row allowed); LOGFONT* -> 0 */
#define LCM_RESETALLFONTS     (LCM_BASE + 117) /* -; - -> 0 */
#define LCM_RESETROWFONT      (LCM_BASE + 118) /* row sel; - -> 0 */
#define LCM_RESETCOLFONT      (LCM_BASE + 119) /* col sel; - -> 0 */
#define LCM_RESETCELLFONT     (LCM_BASE + 120) /* cell sel; - -> 0 */
#define LCM_SETGRIDFONT       (LCM_BASE + 121) /* -; LOGFONT* -> 0. The control's own font */
#define LCM_RESETGRIDFONT     (LCM_BASE + 122) /* -; - -> 0. Back to the system font */
#define LCM_GETSORTCOLUMN     (LCM_BASE + 123) /* -; - -> column of sort key 1, LCERR_NONE */
#define LCM_ISSORTASCENDING   (LCM_BASE + 124) /* -; key 1..3 (0 = 1) -> 1 ascending, 0 descending */
#define LCM_SETCLICKENDSEDIT  (LCM_BASE + 125) /* nonzero sets, 0 clears LCXS_ENDCLICK; - -> 0 */

/* Row heights, alignment, key code, null text, cell flags */
#define LCM_GETDEFROWHEIGHT   (LCM_BASE + 126) /* -; - -> row height set (pixels, 0 = from the font) */
#define LCM_SETDEFROWHEIGHT   (LCM_BASE + 127) /* pixels (0 = from the font); - -> 0 */
#define LCM_GETCELLVALIGN     (LCM_BASE + 128) /* -; - -> LCVALIGN_ */
#define LCM_SETCELLVALIGN     (LCM_BASE + 129) /* LCVALIGN_; - -> 0 */
#define LCM_GETKEYCODE        (LCM_BASE + 130) /* -; - -> key code of the key notification */
#define LCM_SETKEYCODE        (LCM_BASE + 131) /* key code; - -> 0. Replaces the key */
#define LCM_GETNULLTEXT       (LCM_BASE + 132) /* -; buffer[LC_MAXNULLTEXT] -> 0 */
#define LCM_SETNULLTEXT       (LCM_BASE + 133) /* -; string or 0 (empty = off) -> 0 */
#define LCM_GETCELLFLAGS      (LCM_BASE + 134) /* cell sel; - -> 16-bit cell flags (LCCF_) */
#define LCM_SETCELLFLAGS      (LCM_BASE + 135) /* cell sel; flags -> 0 */
#define LCM_SETCURCELLCOLORS  (LCM_BASE + 136) /* -; LATTICECOLORS* or 0 -> 0 */
#define LCM_SETCURCELLFONT    (LCM_BASE + 137) /* -; LOGFONT* or 0 -> 0 */
#define LCM_GETROWLABEL       (LCM_BASE + 138) /* row sel; buffer -> 0. Empty text when none */
#define LCM_SETROWLABEL       (LCM_BASE + 139) /* row sel; text or 0 -> 0 */
#define LCM_GETROWHEIGHT      (LCM_BASE + 140) /* row sel; - -> row height, pixels */
#define LCM_SETROWHEIGHT      (LCM_BASE + 141) /* row sel (heading row allowed); pixels (0 = default) -> 0 */

/* Repainting, cell movement */
#define LCM_INVALIDATEROW     (LCM_BASE + 142) /* -; row -> 0 */
#define LCM_INVALIDATECOL     (LCM_BASE + 143) /* col; - -> 0 */
#define LCM_INVALIDATECELL    (LCM_BASE + 144) /* col; row -> 0 */
#define LCM_NEXTCELL          (LCM_BASE + 145) /* -; - -> 0. As Tab */
#define LCM_PREVCELL          (LCM_BASE + 146) /* -; - -> 0. As Shift+Tab */
#define LCM_ENSUREVISIBLE     (LCM_BASE + 147) /* col; row -> 0 or error */

/* Column edit style and list items, grid colour, extended style */
#define LCM_GETCOLEDITSTYLE   (LCM_BASE + 148) /* col; - -> edit style (ES_ | LCES_) */
#define LCM_SETCOLEDITSTYLE   (LCM_BASE + 149) /* col; edit style -> 0 */
#define LCM_SETGRIDCOLOR      (LCM_BASE + 150) /* -; COLORREF (0 = default) -> 0 */
#define LCM_GETEXTSTYLE       (LCM_BASE + 151) /* -; - -> LCXS_ word */
#define LCM_SETEXTSTYLE       (LCM_BASE + 152) /* -; LCXS_ word -> 0 */
#define LCM_GETCOLLIST        (LCM_BASE + 153) /* col; buffer[LCM_GETCOLLISTSIZE] -> 0 */
#define LCM_SETCOLLIST        (LCM_BASE + 154) /* col; TAB-separated items or 0 -> 0 */

/* Table and pointer column descriptors (LATTICETABLEDESC, LATTICECOLDESC25) */
#define LCM_GETTABLEDESC      (LCM_BASE + 155) /* -; LATTICETABLEDESC* (version 25) -> 0 */
#define LCM_SETTABLEDESC      (LCM_BASE + 156) /* -; LATTICETABLEDESC* -> 0 */
#define LCM_GETCOLDESC25      (LCM_BASE + 157) /* col; LATTICECOLDESC25* (version 25) -> 0 */
#define LCM_SETCOLDESC25      (LCM_BASE + 158) /* col; LATTICECOLDESC25* -> 0. Only without rows */

/* Sort keys (n = key 1..3) */
#define LCM_SETSORTKEY        (LCM_BASE + 159) /* col; n -> 0 */
#define LCM_GETSORTKEY        (LCM_BASE + 160) /* -; n -> column of key n, LCERR_NONE */
#define LCM_SORT              (LCM_BASE + 161) /* -; - -> 0 */
#define LCM_SETFETCHCELLFLAGS (LCM_BASE + 162) /* col; flags -> 0. While answering a request */
#define LCM_GETEDITWND        (LCM_BASE + 163) /* -; - -> editor HWND while editing, else 0 */

/* Colour getters (buffer: LATTICECOLORS; unset entries are LCCOLOR_NOTSET) */
#define LCM_GETDEFCOLORS      (LCM_BASE + 164) /* -; LATTICECOLORS* -> 0 */
#define LCM_GETROWCOLORS      (LCM_BASE + 165) /* row sel (heading row allowed); LATTICECOLORS* -> 0 */
#define LCM_GETCOLCOLORS      (LCM_BASE + 166) /* col sel (label col allowed); LATTICECOLORS* -> 0 */
#define LCM_GETCELLCOLORS     (LCM_BASE + 167) /* cell sel (heading row allowed); LATTICECOLORS* -> 0 */
#define LCM_GETCURCELLCOLORS  (LCM_BASE + 168) /* -; LATTICECOLORS* -> 0 */

#define LCM_GETROWRESIZE      (LCM_BASE + 169) /* row sel (heading row allowed); - -> LCROWRESIZE_ */
#define LCM_SETROWRESIZE      (LCM_BASE + 170) /* row sel (heading row allowed); LCROWRESIZE_ -> 0 */
#define LCM_SETNOTIFYRESULT   (LCM_BASE + 171) /* -; answer -> 0. Parent answers a notification */
#define LCM_GETGRIDCOLOR      (LCM_BASE + 172) /* -; - -> grid line COLORREF (0 = default) */
#define LCM_INSERTCOLUMN25    (LCM_BASE + 173) /* col sel (append allowed); LATTICECOLDESC25* or 0 -> 0 */
#define LCM_SETSORTASCENDING  (LCM_BASE + 174) /* nonzero ascending, 0 descending; n -> 0 */
#define LCM_ISSORTCASEI       (LCM_BASE + 175) /* -; n -> 1 when case-insensitive, else 0 */
#define LCM_SETSORTCASEI      (LCM_BASE + 176) /* nonzero on, 0 off; n -> 0 */
#define LCM_GETEDITLIST       (LCM_BASE + 177) /* -; - -> list HWND of a drop-down editor */

/* Second range */
#define LCM_GETCOLOFFSET      (LCM_BASE + 250) /* col; - -> data offset in the row record */
#define LCM_GETCOLLISTSIZE    (LCM_BASE + 251) /* col; - -> list bytes with terminator */
/* 252 is not used */
#define LCM_INSERTBLANKCOL    (LCM_BASE + 253) /* col (beyond the count appends); - -> 0 */
#define LCM_REDRAW            (LCM_BASE + 254) /* -; - -> 0. Repaint everything */
#define LCM_SNAPSHOT          (LCM_BASE + 255) /* -; - -> snapshot handle (HGLOBAL), 0 on failure */
#define LCM_RESTORE           (LCM_BASE + 256) /* -; snapshot handle -> 0 */
#define LCM_FREESNAPSHOT      (LCM_BASE + 257) /* -; snapshot handle -> 0 */
#define LCM_GETEDITPROC       (LCM_BASE + 258) /* -; - -> base edit WNDPROC while an editor exists */
#define LCM_SELECTORCOLUMN    (LCM_BASE + 259) /* col sel; - -> the column it names */
#define LCM_NOTIFY            (LCM_BASE + 260) /* LCN_ code; - -> the parent's answer */
#define LCM_GETROWCELLFLAGS   (LCM_BASE + 261) /* row sel; uint16 array[column count] -> 0 */
#define LCM_SETROWCELLFLAGS   (LCM_BASE + 262) /* row sel; uint16 array[column count] -> 0 */
#define LCM_SETRUNMODE        (LCM_BASE + 263) /* -; - -> 0. Clears design mode */
#define LCM_SETDESIGNMODE     (LCM_BASE + 264) /* -; - -> 0. Sets design mode */

/* The two ranges the control's dispatcher owns */
#define LATTICE_MSG_FIRST1    (LCM_BASE + 0)
#define LATTICE_MSG_LAST1     (LCM_BASE + 177)
#define LATTICE_MSG_FIRST2    (LCM_BASE + 250)
#define LATTICE_MSG_LAST2     (LCM_BASE + 264)

/* ------------------------------------------------------------------------
 * Editor window messages LCEM_ (sent to the editor window, not the grid)
 * ---------------------------------------------------------------------- */
#define LCEM_BUTTON   (LCM_BASE + 100) /* lcequal: nonzero -> right button pressed?, 0 toggles it.
                                          lcComboBox: nonzero -> list dropped down?, 0 toggles the list */
#define LCEM_GETLIST  (LCM_BASE + 101) /* lcComboBox: -> the list window */
#define LCEM_BUTTON2  (LCM_BASE + 102) /* lcequal: as LCEM_BUTTON for the left button */

/* ------------------------------------------------------------------------
 * Notification codes LCN_ (HIWORD(wParam) of WM_COMMAND to the parent;
 * LOWORD(wParam) = control id, lParam = control window).  The context is
 * read with LCM_GETNOTIFYROW/COL/HIT and LCM_GETKEYCODE; "veto" marks
 * codes where a nonzero LCM_SETNOTIFYRESULT answer changes what happens.
 * ---------------------------------------------------------------------- */
#define LCN_CREATE        1  /* created and reset, before the resource loads */
#define LCN_DESTROY       2  /* being destroyed */
#define LCN_ERRSPACE      3  /* editor reported EN_ERRSPACE */
#define LCN_SETFOCUS      4  /* control or editor got the focus */
#define LCN_KILLFOCUS     5  /* control or editor lost the focus */
#define LCN_HSCROLL       6  /* first scrolling column changed */
#define LCN_VSCROLL       7  /* top row changed */
#define LCN_MAXTEXT       8  /* editor reported EN_MAXTEXT */
#define LCN_SELCHANGE     9  /* row or column selection changed; row/col */
#define LCN_EQUALCLICK    10 /* editor's equal button clicked */
#define LCN_DBLCLK        11 /* left double click; row, col, hit; veto */
#define LCN_ENDEDIT       12 /* edited value stored, or check box toggled */
#define LCN_SAVEEDIT      13 /* edited value about to be stored */
#define LCN_DROPDOWN      14 /* drop-down grid opened or closed */
#define LCN_CELLCHANGE    15 /* current cell changed; row/col = previous cell; veto on click */
#define LCN_BEGINEDIT     16 /* in-cell edit started */
#define LCN_CANCELEDIT    17 /* in-cell edit ended without storing */
#define LCN_LBUTTONDOWN   18 /* left button pressed; row, col, hit; veto */
#define LCN_CELLSET       19 /* current cell set, after LCN_CELLCHANGE */
#define LCN_COLWIDTH      20 /* column width changed; col */
#define LCN_COLINSERTED   21 /* column inserted; col */
#define LCN_COLDELETED    22 /* column deleted; col */
#define LCN_COLMOVED      23 /* column moved; col = new position */
#define LCN_COLNAME       24 /* column name set; col */
#define LCN_EDITCHAR      25 /* character typed in the editor; key; veto drops it */
#define LCN_RBUTTONDOWN   26 /* right button pressed; row, col, hit */
#define LCN_RBUTTONDBLCLK 27 /* right double click; row, col, hit */
#define LCN_ROWCHANGE     28 /* current row changed; veto on click */
#define LCN_COLCHANGE     29 /* current column changed; veto on click */
#define LCN_OWNERDRAW     30 /* cell/heading/label about to be drawn (LCXS_OWNERDRAW); veto = parent drew it */
#define LCN_ROWDELETED    31 /* row deleted; row */
#define LCN_ROWINSERTED   32 /* row inserted; row */
#define LCN_ROWDELETING   33 /* row about to be deleted; row; veto refuses */
#define LCN_ROWINSERTING  34 /* row about to be inserted; row; veto refuses */
#define LCN_KEYDOWN       35 /* key pressed in the grid; key; veto drops it */
#define LCN_VFETCH        36 /* virtual: the row window is about to be refilled */
#define LCN_EDITKEYDOWN   37 /* key pressed in the editor; key; veto drops it */
#define LCN_LISTCLOSED    38 /* drop-down editor's list closed */
#define LCN_LISTOPENED    39 /* drop-down editor's list opened */
#define LCN_BUTTONCLICK   40 /* editor's ellipsis button clicked */

#define LATTICE_NOTIFY_FIRST 1
#define LATTICE_NOTIFY_LAST  40

/* ------------------------------------------------------------------------
 * Configuration formats
 * ---------------------------------------------------------------------- */
#define LATTICE_CFG_VERSION     25 /* version every writer writes */
#define LATTICE_CFG_MINVERSION  11 /* oldest version accepted */
#define LATTICE_CFG_HEADER      8  /* header word of versions 12 and later */
#define LATTICE_CFG_HEADER11    6  /* header word of version 11 */

/* Results of the set-up, load and save functions (negative: LCERR_) */
#define LCLOAD_OK          0 /* loaded / written */
#define LCLOAD_FILEREAD    1 /* the file can't be read into memory */
#define LCLOAD_NOMEMORY    2 /* a memory block can't be had or locked */
#define LCLOAD_NOTFOUND    3 /* the resource statement isn't in the script */
#define LCLOAD_PARSE       4 /* no columns, or can't be parsed */
#define LCLOAD_VERSION     5 /* version or header word wrong */

/* Byte sizes of the records that hold pointers (32-bit target); the
 * structs themselves are in <lattice.h>. */
#define LATTICE_COLDESC25_SIZE 40
#define LATTICE_TABLEDESC_SIZE 24
#define LATTICE_VREQUEST_SIZE  12

#pragma pack(push, 1)

/* LATTICECFG resource, version 25: header (18 bytes).  Column entries
 * (LATTICECFGENTRY, each followed by four strings) come right after. */
typedef struct tagLATTICECFGHEADER {
    uint16_t wHeader;        /* always 8 */
    int16_t  nVersion;       /* 25 */
    uint16_t wColumns;       /* column count */
    uint16_t wStyle;         /* window style low word; 0 keeps the control's */
    int16_t  nLabelWidth;    /* row-label width, width units */
    uint16_t wExtStyleLow;   /* extended style, low word */
    uint16_t wExtStyleHigh;  /* extended style, high word */
    uint16_t wLabelColStyle; /* LCCS_ bits of the row-label column */
    uint16_t wHeadingResize; /* LCROWRESIZE_ mode of the heading row */
} LATTICECFGHEADER;

/* LATTICECFG resource, version 25: one column entry (20 bytes), followed
 * by picture, heading, name and list items, each NUL-terminated. */
typedef struct tagLATTICECFGENTRY {
    uint16_t wStyle;      /* LCCS_ */
    uint16_t wType;       /* LCT_ */
    uint16_t wLength;     /* data length (4 is used for LCT_CHECKBOX) */
    int16_t  nWidth;      /* width units */
    uint32_t dwData1;     /* application value 1 */
    uint32_t dwData2;     /* application value 2 */
    uint32_t dwEditStyle; /* ES_ | LCES_ */
} LATTICECFGENTRY;

/* LATTICECFG resource, versions 11 to 24: one column entry (18 bytes),
 * followed by picture, heading and name.  Versions 11 and 12 hold the
 * width in pixels. */
typedef struct tagLATTICECFGENTRY11 {
    uint16_t wLeading;    /* skipped */
    uint16_t wStyle;
    uint16_t wType;
    uint16_t wLength;
    int16_t  nWidth;
    uint32_t dwData1;
    uint32_t dwData2;
} LATTICECFGENTRY11;

/* Configuration block header (8 bytes) of LCM_GETCONFIG / LCM_SETCONFIG,
 * also the resource header of versions 12 to 24 (version 11 has only the
 * first three words).  Column descriptors follow, the first at offset
 * wHeader. */
typedef struct tagLATTICECONFIGHEADER {
    uint16_t wHeader;     /* 8 (6 for version 11) */
    int16_t  nVersion;    /* 25 when written */
    uint16_t wColumns;    /* column count */
    uint16_t wStyle;      /* window style low word; 0 keeps the control's */
} LATTICECONFIGHEADER;

/* Column descriptor, fixed part (20 bytes).  Unless wSize is 20, picture,
 * heading and name follow at offset 20, each NUL-terminated; the whole
 * descriptor is wSize = 23 + the three string lengths. */
typedef struct tagLATTICECOLDESC {
    uint16_t wSize;       /* size with strings; on LCM_GETCOLDESC the buffer size */
    uint16_t wStyle;      /* LCCS_ */
    uint16_t wType;       /* LCT_ */
    uint16_t wLength;     /* data length */
    int16_t  nWidth;      /* width units */
    uint16_t wReserved;   /* not used */
    uint32_t dwData1;     /* application value 1 */
    uint32_t dwData2;     /* application value 2 */
} LATTICECOLDESC;

/* Colour record (16 bytes); LCCOLOR_NOTSET in a field means not set. */
typedef struct tagLATTICECOLORS {
    uint32_t crBack;      /* background */
    uint32_t crText;      /* text */
    uint32_t crSelBack;   /* selected background */
    uint32_t crSelText;   /* selected text */
} LATTICECOLORS;

/* Row record value layouts shared with applications. */

/* LCT_SQLMONEY (8 bytes): amount = high * 2^32 + low, in 1/10000 units. */
typedef struct tagLATTICEMONEY {
    int32_t  lHigh;
    uint32_t dwLow;
} LATTICEMONEY;

/* LCT_SQLDATETIME (8 bytes). */
typedef struct tagLATTICESQLDATETIME {
    int32_t  lDays;       /* days since 1 January 1900 */
    uint32_t dwTicks;     /* 1/300-second ticks since midnight */
} LATTICESQLDATETIME;

/* LCT_CDATETIME (36 bytes): the nine fields of the 32-bit C struct tm. */
typedef struct tagLATTICETM {
    int32_t tm_sec;
    int32_t tm_min;
    int32_t tm_hour;
    int32_t tm_mday;      /* 1..31 */
    int32_t tm_mon;       /* 0..11 */
    int32_t tm_year;      /* years since 1900 */
    int32_t tm_wday;      /* 0 = Sunday */
    int32_t tm_yday;      /* 0..365 */
    int32_t tm_isdst;
} LATTICETM;

#pragma pack(pop)

/* LCT_FILEDATE and LCT_FILETIME bit fields */
#define LC_FILEDATE_DAY(d)    ((unsigned)(d) & 0x1Fu)          /* 1..31 */
#define LC_FILEDATE_MONTH(d)  (((unsigned)(d) >> 5) & 0x0Fu)   /* 1..12 */
#define LC_FILEDATE_YEAR(d)   ((((unsigned)(d) >> 9) & 0x7Fu) + 1980u)
#define LC_FILETIME_SEC(t)    (((unsigned)(t) & 0x1Fu) * 2u)
#define LC_FILETIME_MIN(t)    (((unsigned)(t) >> 5) & 0x3Fu)
#define LC_FILETIME_HOUR(t)   (((unsigned)(t) >> 11) & 0x1Fu)

LATTICE_STATIC_ASSERT(sizeof(LATTICECFGHEADER) == 18, cfgheader_size);
LATTICE_STATIC_ASSERT(offsetof(LATTICECFGHEADER, wHeadingResize) == 16, cfgheader_layout);
LATTICE_STATIC_ASSERT(sizeof(LATTICECFGENTRY) == 20, cfgentry_size);
LATTICE_STATIC_ASSERT(offsetof(LATTICECFGENTRY, dwEditStyle) == 16, cfgentry_layout);
LATTICE_STATIC_ASSERT(sizeof(LATTICECFGENTRY11) == 18, cfgentry11_size);
LATTICE_STATIC_ASSERT(offsetof(LATTICECFGENTRY11, dwData1) == 10, cfgentry11_layout);
LATTICE_STATIC_ASSERT(sizeof(LATTICECONFIGHEADER) == 8, configheader_size);
LATTICE_STATIC_ASSERT(sizeof(LATTICECOLDESC) == 20, coldesc_size);
LATTICE_STATIC_ASSERT(offsetof(LATTICECOLDESC, dwData1) == 12, coldesc_layout);
LATTICE_STATIC_ASSERT(sizeof(LATTICECOLORS) == 16, colors_size);
LATTICE_STATIC_ASSERT(sizeof(LATTICEMONEY) == 8, money_size);
LATTICE_STATIC_ASSERT(sizeof(LATTICESQLDATETIME) == 8, sqldatetime_size);
LATTICE_STATIC_ASSERT(sizeof(LATTICETM) == 36, tm_size);

#endif /* LATTICE_DEFS_H */
