// Cutting SQL Server batches into statements for engines that run one per execution.
#include "data/LoteSentencias.h"

#include <gtest/gtest.h>

namespace {

TEST(cortarLote, Cortes) {
    const struct {
        const char* lote;
        QStringList sentencias;
    } casos[] = {
        {"DELETE FROM T", {"DELETE FROM T"}},
        {"DELETE FROM T;", {"DELETE FROM T"}},
        {"DROP VIEW V; CREATE VIEW V AS SELECT 1", {"DROP VIEW V", " CREATE VIEW V AS SELECT 1"}},
        {"SET NOCOUNT ON\r\nINSERT INTO T VALUES (1)\r\nGO\r\n  go  \r\nINSERT INTO T VALUES (2)\r\nGO",
         {"SET NOCOUNT ON\r\nINSERT INTO T VALUES (1)\r\n", "\nINSERT INTO T VALUES (2)\r\n"}},
        // Quoted texts, names and comments are never cut.
        {"INSERT INTO AUX_ERR (Sentencia) VALUES ('DELETE FROM X; GO'); UPDATE [a;b] SET c = \"x;y\" -- ;\n",
         {"INSERT INTO AUX_ERR (Sentencia) VALUES ('DELETE FROM X; GO')", " UPDATE [a;b] SET c = \"x;y\" -- ;\n"}},
        {"SELECT 'it''s;' /* ; */", {"SELECT 'it''s;' /* ; */"}},
        // GO only on a line of its own; a word holding it does not cut.
        {"UPDATE T SET GOAL = 1\nGOTO", {"UPDATE T SET GOAL = 1\nGOTO"}},
        // A trigger's body and a CASE keep their ";" and END; BEGIN TRANSACTION opens no block.
        {"CREATE TRIGGER tr AFTER INSERT ON T BEGIN UPDATE U SET n = CASE WHEN 1 THEN 2 END; DELETE FROM W; END; "
         "BEGIN TRANSACTION; DELETE FROM T",
         {"CREATE TRIGGER tr AFTER INSERT ON T BEGIN UPDATE U SET n = CASE WHEN 1 THEN 2 END; DELETE FROM W; END",
          " BEGIN TRANSACTION", " DELETE FROM T"}},
        {" ; \n GO \n -- nada\n", {}},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(data::sql::cortarLote(QString::fromUtf8(c.lote)), c.sentencias) << c.lote;
    }
}

}  // namespace
