/* Compiles <lattice.h> alone as C and checks a few values against the
 * system headers. */
#include "lattice.h"

LATTICE_STATIC_ASSERT(LCM_SETDESIGNMODE == WM_USER + 264, c_last_message);
LATTICE_STATIC_ASSERT(LCEM_GETLIST == WM_USER + 101, c_editor_message);

int lattice_header_c(void);

int lattice_header_c(void)
{
    LATTICECOLDESC25 desc;
    LATTICETABLEDESC table;
    LATTICEVREQUEST request;
    desc.wVersion = LATTICE_CFG_VERSION;
    table.lpColumns = &desc;
    request.lStatus = LCVREQ_PENDING;
    return (int)table.lpColumns->wVersion + (int)request.lStatus;
}
