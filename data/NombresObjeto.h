// Taking apart and decorating object names: brackets, owners, connection suffixes, file paths.
#pragma once

#include <QString>

namespace data::sql {

// "[" + name + "]" when the name holds a blank and does not already start with "[".
QString AddBrackets(const QString& rObjName);
// Drops the first and the last character when the name starts with "[". Raises 5 on a lone "[".
QString StripBrackets(const QString& rsObjName);
// The text after the first "."; the caller's variable receives it too.
QString StripOwner(QString& rsTblName);
// The text before "->", without the character just before the arrow. Raises 5 when the name starts with "->".
QString StripConnect(const QString& rsTblName);
// Two-part names (owner.table): rnPart true gives the part after the first ".", false the part
// before it (raising 5 when there is no "."). Three or more parts: StripOwner.
QString stSTF(QString& rsName, bool rnPart);
// The folder of a path written with "\", without its last "\"; "" when there is none.
QString StripFileName(const QString& rsFileName);

}  // namespace data::sql
