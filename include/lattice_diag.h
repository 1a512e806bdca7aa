/* Diagnostic counters of lattice.dll.
 *
 * Not part of the control's message interface: LatticeDiagnostics fills this record with what the
 * library holds right now, so that an application or a test can check that creating and
 * destroying controls, painting and loading configurations leak nothing. */
#ifndef LATTICE_DIAG_H
#define LATTICE_DIAG_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tagLATTICEDIAG {
  uint32_t cbSize;              /* set by the caller: sizeof(LATTICEDIAG) */
  int32_t liveInstanceRecords;  /* instance records allocated and not yet freed */
  int32_t liveConfigHandles;    /* configuration handles handed out (records, snapshots) */
  int32_t liveGdiObjects;       /* GDI objects created by the library and not yet deleted */
  int32_t nestingDepth;         /* current depth of the message nesting stack */
  int32_t symbolicScript;       /* WIN.INI [MKLattice] RCVersion31 read as on (1) or off (0) */
  int32_t privateStyle;         /* WIN.INI [MKLattice] WritePrivStyle read as on (1) or off (0) */
  int32_t reserved[9];
} LATTICEDIAG;

#ifdef __cplusplus
}
#endif

#endif /* LATTICE_DIAG_H */
