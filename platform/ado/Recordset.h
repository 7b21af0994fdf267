// ADO Recordset, client-side: every row is read when it opens. Copies share one
// recordset, as ADO references do; the recordset keeps its connection alive.
#pragma once

#include "platform/ado/Connection.h"
#include "platform/ado/Constantes.h"
#include "platform/ado/Fields.h"
#include "platform/base/Variante.h"

#include <QString>
#include <memory>
#include <vector>

namespace ado {

struct EstadoRecordset;

class Recordset {
public:
    Recordset();

    // Opens on a statement (or, with adCmdTable, a table name). Raises 3705 when
    // already open. With adLockOptimistic on a SELECT of a single table the
    // recordset can add, change and delete rows.
    void Open(const QString& source, const Connection& activeConnection,
              int cursorType = adOpenForwardOnly, int lockType = adLockReadOnly,
              int options = adCmdUnspecified);
    // Closing with a pending edit raises 3219 (cancel it first with CancelUpdate).
    void Close();
    int State() const;

    int CursorType() const;
    void setCursorType(int tipo);  // before Open
    int LockType() const;
    void setLockType(int tipo);    // before Open
    QString Source() const;
    Connection ActiveConnection() const;

    bool BOF() const;
    // EOF is a C macro, so the end mark goes by the name C++ ADO code has always used.
    bool adoEOF() const;
    long RecordCount() const;
    long AbsolutePosition() const;  // 1-based; -1 at BOF or EOF

    ado::Fields Fields() const;
    // Rows from the current one on, as ADO returns them: [field][row]; moves past them.
    std::vector<std::vector<base::Variante>> GetRows(long filas = -1);

    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();

    void AddNew();
    void Update();
    void Delete(int afecta = adAffectCurrent);
    void CancelUpdate();
    int EditMode() const;

    friend bool operator==(const Recordset& a, const Recordset& b) { return a.e_ == b.e_; }

private:
    friend class Connection;
    std::shared_ptr<EstadoRecordset> e_;
};

}  // namespace ado
