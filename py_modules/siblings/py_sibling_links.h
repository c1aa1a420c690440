// The sibling modules' functions, copied out of their capsules by the start-up
// (wrpPyl_ciap_148E3D00_pagora and the ulvasa step of PyInit_pagora). They are
// process-wide, set before any wrapper is used and null until then.
#pragma once

#include "siblings/sibling_capsules.h"

extern PyShCastOpResultNewFn PyShCastOpResult_New;

extern ClrHandleToPyFn wrpPyl_convcaps_clr_to_py_C08ECFAB_Type;
extern PyToClrHandleFn wrpPyl_trancaps_py_to_clr_359C4ED8_Object;
extern ClrHandleToPyFn wrpPyl_convcaps_clr_to_py_738AFABA_Enum;

extern PyToClrRecordFn<ShlColorObject> wrpPyl_convcaps_py_to_clr_52DA2AC5_Color;
extern ClrRecordToPyFn<ShlColorObject> wrpPyl_convcaps_clr_to_py_52DA2AC5_Color;
extern PyToClrRecordFn<ShlPointFObject> wrpPyl_convcaps_py_to_clr_EDE1485C_PointF;
extern ClrRecordToPyFn<ShlPointFObject> wrpPyl_convcaps_clr_to_py_EDE1485C_PointF;
extern PyToClrRecordFn<ShlSizeObject> wrpPyl_convcaps_py_to_clr_9AEB81BC_Size;
extern ClrRecordToPyFn<ShlSizeObject> wrpPyl_convcaps_clr_to_py_9AEB81BC_Size;
extern PyToClrRecordFn<ShlSizeFObject> wrpPyl_convcaps_py_to_clr_3C9568BB_SizeF;
extern ClrRecordToPyFn<ShlSizeFObject> wrpPyl_convcaps_clr_to_py_3C9568BB_SizeF;
extern ClrRecordToPyFn<ShlRectangleFObject> wrpPyl_convcaps_clr_to_py_9003D9E4_RectangleF;

extern PyToClrEnumFn wrpPyl_convcaps_py_to_clr_54938D61_FileMode;
extern PyToClrEnumFn wrpPyl_convcaps_py_to_clr_8B64AC59_FileAccess;
extern PyToClrEnumFn wrpPyl_convcaps_py_to_clr_D5FD382E_SeekOrigin;

// Imports ostrel.solenx, ostrel.morvel and ostrel.dravik under the version
// rule and copies their converters. 0, or -1 with an ImportError set.
int wrpPyl_ciap_148E3D00_pagora();
