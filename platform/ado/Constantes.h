// Numeric constants of the ADO interface, with the values callers pass and test.
#pragma once

#include "platform/base/ErrorEjecucion.h"

namespace ado {

// Cursor location.
constexpr int adUseServer = 2;
constexpr int adUseClient = 3;

// Cursor types.
constexpr int adOpenUnspecified = -1;
constexpr int adOpenForwardOnly = 0;
constexpr int adOpenKeyset = 1;
constexpr int adOpenDynamic = 2;
constexpr int adOpenStatic = 3;

// Lock types.
constexpr int adLockUnspecified = -1;
constexpr int adLockReadOnly = 1;
constexpr int adLockPessimistic = 2;
constexpr int adLockOptimistic = 3;
constexpr int adLockBatchOptimistic = 4;

// Command options.
constexpr int adCmdUnspecified = -1;
constexpr int adCmdText = 1;
constexpr int adCmdTable = 2;
constexpr int adCmdTableDirect = 512;
constexpr int adExecuteNoRecords = 128;

// Object state.
constexpr int adStateClosed = 0;
constexpr int adStateOpen = 1;

// Edit mode of a recordset.
constexpr int adEditNone = 0;
constexpr int adEditInProgress = 1;
constexpr int adEditAdd = 2;

// Delete scope.
constexpr int adAffectCurrent = 1;

// Schema lists.
constexpr int adSchemaColumns = 4;
constexpr int adSchemaTables = 20;

// Data type codes.
constexpr int adEmpty = 0;
constexpr int adSmallInt = 2;
constexpr int adInteger = 3;
constexpr int adSingle = 4;
constexpr int adDouble = 5;
constexpr int adCurrency = 6;
constexpr int adDate = 7;
constexpr int adBSTR = 8;
constexpr int adBoolean = 11;
constexpr int adVariant = 12;
constexpr int adDecimal = 14;
constexpr int adTinyInt = 16;
constexpr int adUnsignedTinyInt = 17;
constexpr int adUnsignedSmallInt = 18;
constexpr int adUnsignedInt = 19;
constexpr int adBigInt = 20;
constexpr int adUnsignedBigInt = 21;
constexpr int adFileTime = 64;
constexpr int adGUID = 72;
constexpr int adBinary = 128;
constexpr int adChar = 129;
constexpr int adWChar = 130;
constexpr int adNumeric = 131;
constexpr int adDBDate = 133;
constexpr int adDBTime = 134;
constexpr int adDBTimeStamp = 135;
constexpr int adDBFileTime = 137;
constexpr int adLongVarChar = 201;
constexpr int adVarChar = 200;
constexpr int adVarWChar = 202;
constexpr int adLongVarWChar = 203;
constexpr int adVarBinary = 204;
constexpr int adLongVarBinary = 205;

// ADO's own error numbers (the provider codes live in base::errores).
// Every error number lives in base::errores; ado code names them as its own.
namespace errores = base::errores;

}  // namespace ado
