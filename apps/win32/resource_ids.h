#pragma once

// Ids of the dialog template and its working controls; read by the resource compiler too,
// so plain macros only.
#define IDD_RENAMER 101

#define IDC_FILE_LIST 1000
#define IDC_FORMAT_EDIT 1017
#define IDC_HINT_LINE 1018
#define IDC_PREVIEW 1019
#define IDC_RENAME 1020
