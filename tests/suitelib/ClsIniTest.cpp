// Tests of ClsIni on real files in a temporary folder.
#include "suitelib/ClsIni.h"

#include "platform/base/ErrorEjecucion.h"
#include "platform/ui/testing/InteraccionPrueba.h"
#include "suitelib/ClsEntorno.h"

#include "DiscoLleno.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using suitelib::ClsIni;

namespace {

// Each test works in its own folder, set as the program folder.
class ArchivoIni : public ::testing::Test {
protected:
    // Points the program folder at the temporary folder and unsets VariableCarpeta, so relative
    // names such as CN000p.INI resolve inside dir_; the earlier values are saved for TearDown.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        rutaAnterior_ = suitelib::ClsEntorno::compartido().RutaAplicacion();
        suitelib::ClsEntorno::compartido().RutaAplicacion(dir_.path());
        variableAnterior_ = qgetenv(ClsIni::VariableCarpeta);
        qunsetenv(ClsIni::VariableCarpeta);
    }
    // Restores the program folder; the environment variable is put back only if it held a
    // non-empty value before.
    void TearDown() override {
        suitelib::ClsEntorno::compartido().RutaAplicacion(rutaAnterior_);
        if (!variableAnterior_.isEmpty()) qputenv(ClsIni::VariableCarpeta, variableAnterior_);
    }

    // Writes the bytes exactly as given, with no conversion of line ends or encoding; the file
    // closes when f goes out of scope.
    void crear(const QString& nombre, const QByteArray& bytes) {
        QFile f(dir_.filePath(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Returns a marker when the file cannot be opened, so a comparison with expected bytes fails
    // visibly instead of matching an empty file.
    QByteArray contenido(const QString& nombre) {
        QFile f(dir_.filePath(nombre));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
    }
    QString leer(const QString& seccion, const QString& clave, const QString& porDefecto = {}) {
        return ini_.LeerIni(u"CN000p.INI"_qs, seccion, clave, porDefecto);
    }
    bool escribir(const QString& seccion, const QString& clave, const QString& valor) {
        return ini_.EscribirIni(u"CN000p.INI"_qs, seccion, clave, valor);
    }

    QTemporaryDir dir_;
    const ClsIni& ini_ = ClsIni::compartido();

private:
    QString rutaAnterior_;
    QByteArray variableAnterior_;
};

// CRLF sample with comments, a quoted value, an empty value, a trailing blank after 0, a section
// name containing '|', and two sections, Iconos and iconos, that differ only in letter case.
const QByteArray archivoSuite =
    "; Configuracion de la estacion\r\n"
    "[PUESTO01|OPERADOR]\r\n"
    "FlatToolbars = 0 \r\n"
    "Impresora=\"HP Laser\"\r\n"
    "Vacia=\r\n"
    ";Comentada=1\r\n"
    "\r\n"
    "[Iconos]\r\n"
    "IconoDelSistema=ICONOCN\r\n"
    "\r\n"
    "[EMPRESA S.A.]\r\n"
    "Parametros de I.V.A.=False\r\n"
    "[iconos]\r\n"
    "IconoDelSistema=Segundo\r\n";

// Each row notes the rule it checks; the default "def" is returned only when the key is truly
// absent.
TEST_F(ArchivoIni, LeeComoWindows) {
    crear(u"CN000p.INI"_qs, archivoSuite);
    const struct {
        const char16_t* seccion;
        const char16_t* clave;
        const char16_t* esperado;
    } casos[] = {
        {u"PUESTO01|OPERADOR", u"FlatToolbars", u"0"},            // value trimmed
        {u"puesto01|operador", u"FLATTOOLBARS", u"0"},            // letter case ignored
        {u"PUESTO01|OPERADOR", u"Impresora", u"HP Laser"},        // enclosing quotes dropped
        {u"PUESTO01|OPERADOR", u"Vacia", u""},                    // present but empty: not the default
        {u"PUESTO01|OPERADOR", u"Comentada", u"def"},             // a comment is no key
        {u"PUESTO01|OPERADOR", u"IconoDelSistema", u"def"},       // keys belong to their section
        {u"Iconos", u"IconoDelSistema", u"ICONOCN"},              // first section of that name
        {u"empresa s.a.", u"parametros de i.v.a.", u"False"},     // blanks and dots in names
        {u"NoHay", u"FlatToolbars", u"def"},
        {u"Iconos", u"NoHay", u"def"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(leer(QString::fromUtf16(c.seccion), QString::fromUtf16(c.clave), u"def"_qs),
                  QString::fromUtf16(c.esperado))
            << QString::fromUtf16(c.seccion).toStdString() << " / " << QString::fromUtf16(c.clave).toStdString();
    }
}

// Only the characters the Windows programs take for blanks are trimmed around names and
// values: C white space and Ctrl-Z, not a no-break space (A0 in the code page).
TEST_F(ArchivoIni, BlancosQueSeRecortan) {
    // Names and values surrounded by tab, vertical tab, form feed, Ctrl-Z and byte A0; the section
    // "\tPuesto\x0B" is trimmed to Puesto and found as "puesto".
    crear(u"CN000p.INI"_qs,
          "[\tPuesto\x0B]\r\n"
          "Tab=\tvalor\t\r\n"
          "\tSangrada\f= uno \r\n"
          "CtrlZ=fin\x1A\r\n"
          "NoBreak=\xA0valor\xA0\r\n"
          "\xA0Rara=1\r\n");
    const struct {
        const char16_t* clave;
        const char16_t* esperado;
    } casos[] = {
        {u"Tab", u"valor"},
        {u"Sangrada", u"uno"},
        {u" Sangrada\t", u"uno"},  // the name asked for is trimmed too
        {u"CtrlZ", u"fin"},
        {u"NoBreak", u"\u00A0valor\u00A0"},
        {u"Rara", u"def"},
        {u"\u00A0Rara", u"1"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(leer(u"puesto"_qs, QString::fromUtf16(c.clave), u"def"_qs), QString::fromUtf16(c.esperado))
            << QString::fromUtf16(c.clave).toStdString();
    }
}

// Trailing blanks are dropped from the default but leading ones and tabs stay, e.g. "  dos  "
// gives "  dos" and "   " gives ""; the same happens when the file is missing (NOHAY.INI).
TEST_F(ArchivoIni, ElValorPorDefectoPierdeSusBlancosFinales) {
    crear(u"CN000p.INI"_qs, "[S]\r\nA=1\r\n");
    const struct {
        const char16_t* porDefecto;
        const char16_t* esperado;
    } casos[] = {
        {u"1  ", u"1"},
        {u"  dos  ", u"  dos"},   // leading blanks stay
        {u"tres\t", u"tres\t"},  // only blanks go
        {u"   ", u""},
    };
    for (const auto& c : casos) {
        const QString porDefecto = QString::fromUtf16(c.porDefecto);
        EXPECT_EQ(leer(u"S"_qs, u"NoHay"_qs, porDefecto), QString::fromUtf16(c.esperado)) << porDefecto.toStdString();
        EXPECT_EQ(ini_.LeerIni(u"NOHAY.INI"_qs, u"S"_qs, u"A"_qs, porDefecto), QString::fromUtf16(c.esperado));
    }
    // A key that exists returns its own value, so the default's blanks play no part.
    EXPECT_EQ(leer(u"S"_qs, u"A"_qs, u"x  "_qs), u"1"_qs);
}

// Leading blanks and tabs are dropped before writing and trailing ones kept: " \tdos " is stored
// as "dos ", which reads back as "dos"; the new key B goes after A with the file's CRLF.
TEST_F(ArchivoIni, ElValorEscritoPierdeSusBlancosIniciales) {
    crear(u"CN000p.INI"_qs, "[S]\r\nA=1\r\n");
    ASSERT_TRUE(escribir(u"S"_qs, u"A"_qs, u" \tdos "_qs));
    ASSERT_TRUE(escribir(u"S"_qs, u"B"_qs, u"  tres"_qs));
    EXPECT_EQ(contenido(u"CN000p.INI"_qs), QByteArray("[S]\r\nA=dos \r\nB=tres\r\n"));
    EXPECT_EQ(leer(u"S"_qs, u"A"_qs), u"dos"_qs);
}

// A missing file gives the default, or an empty string when no default is passed, and reading
// never creates the file.
TEST_F(ArchivoIni, ArchivoInexistenteDaElValorPorDefecto) {
    EXPECT_EQ(leer(u"Iconos"_qs, u"IconoDelSistema"_qs, u"ICONORB"_qs), u"ICONORB"_qs);
    EXPECT_EQ(leer(u"Iconos"_qs, u"IconoDelSistema"_qs), u""_qs);
    EXPECT_FALSE(QFile::exists(dir_.filePath(u"CN000p.INI"_qs)));
}

// Section and key are found ignoring case, only the value changes, and the key keeps its spelling
// in the file; every other byte is unchanged.
TEST_F(ArchivoIni, EscribirUnaClaveExistenteConservaTodoLoDemas) {
    crear(u"CN000p.INI"_qs, archivoSuite);
    ASSERT_TRUE(escribir(u"empresa s.a."_qs, u"PARAMETROS DE I.V.A."_qs, u"True"_qs));
    QByteArray esperado = archivoSuite;
    esperado.replace("Parametros de I.V.A.=False", "Parametros de I.V.A.=True");
    EXPECT_EQ(contenido(u"CN000p.INI"_qs), esperado);
}

// The new key goes right after the last key of the first Iconos section, before its blank line,
// and not into the later iconos section.
TEST_F(ArchivoIni, ClaveNuevaVaAlFinalDeSuSeccion) {
    crear(u"CN000p.INI"_qs, archivoSuite);
    ASSERT_TRUE(escribir(u"Iconos"_qs, u"Otro"_qs, u"X"_qs));
    QByteArray esperado = archivoSuite;
    esperado.replace("IconoDelSistema=ICONOCN\r\n", "IconoDelSistema=ICONOCN\r\nOtro=X\r\n");
    EXPECT_EQ(contenido(u"CN000p.INI"_qs), esperado);
    EXPECT_EQ(leer(u"ICONOS"_qs, u"otro"_qs), u"X"_qs);
}

// The LF file stays LF; the missing final line break is added before the new section, whose name "
// B|C " is written trimmed; then y lands after x inside A.
TEST_F(ArchivoIni, SeccionNuevaAlFinalYArchivoSinSaltoFinal) {
    // As Windows writes them: no blank line before a new section, its name trimmed.
    crear(u"CN000p.INI"_qs, "[A]\nx=1");
    ASSERT_TRUE(escribir(u" B|C "_qs, u"Parametros de I.V.A."_qs, u"True"_qs));
    EXPECT_EQ(contenido(u"CN000p.INI"_qs), QByteArray("[A]\nx=1\n[B|C]\nParametros de I.V.A.=True\n"));
    ASSERT_TRUE(escribir(u"A"_qs, u"y"_qs, u"2"_qs));
    EXPECT_EQ(contenido(u"CN000p.INI"_qs), QByteArray("[A]\nx=1\ny=2\n[B|C]\nParametros de I.V.A.=True\n"));
    // Rewriting the last line of a file without a final line break adds one.
    crear(u"CN000p.INI"_qs, "[A]\r\nx=1");
    ASSERT_TRUE(escribir(u"A"_qs, u"x"_qs, u"2"_qs));
    EXPECT_EQ(contenido(u"CN000p.INI"_qs), QByteArray("[A]\r\nx=2\r\n"));
}

// A new file is written with CRLF; the section " " trims to an empty name, written as "[]", and
// asking for " " again finds it, so the rewrite replaces the value in place.
TEST_F(ArchivoIni, ArchivoNuevoConCrLfYSeccionDeUnBlanco) {
    ASSERT_TRUE(escribir(u" "_qs, u"Parametros de I.V.A."_qs, u"True"_qs));
    EXPECT_EQ(contenido(u"CN000p.INI"_qs), QByteArray("[]\r\nParametros de I.V.A.=True\r\n"));
    EXPECT_EQ(leer(u" "_qs, u"Parametros de I.V.A."_qs), u"True"_qs);
    ASSERT_TRUE(escribir(u" "_qs, u"Parametros de I.V.A."_qs, u"False"_qs));
    EXPECT_EQ(contenido(u"CN000p.INI"_qs), QByteArray("[]\r\nParametros de I.V.A.=False\r\n"));
}

TEST_F(ArchivoIni, CabecerasYFinesDeLineaComoWindows) {
    // A header ends at its first "]"; a header without "]" still names a section; a lone CR ends a line.
    crear(u"CN000p.INI"_qs, "[EMPRESA S.A.] ; nota [x]\r\nA=1\r\n[SIN CIERRE\r\nB=2\rC=3\r\n");
    EXPECT_EQ(leer(u"EMPRESA S.A."_qs, u"A"_qs), u"1"_qs);
    EXPECT_EQ(leer(u"SIN CIERRE"_qs, u"B"_qs), u"2"_qs);
    EXPECT_EQ(leer(u"SIN CIERRE"_qs, u"C"_qs), u"3"_qs);
    ASSERT_TRUE(escribir(u"EMPRESA S.A."_qs, u"A"_qs, u"9"_qs));
    ASSERT_TRUE(escribir(u"SIN CIERRE"_qs, u"C"_qs, u"8"_qs));
    // Both rewrites keep the rest of each line and the lone CR exactly as they were.
    EXPECT_EQ(contenido(u"CN000p.INI"_qs), QByteArray("[EMPRESA S.A.] ; nota [x]\r\nA=9\r\n[SIN CIERRE\r\nB=2\rC=8\r\n"));
}

TEST_F(ArchivoIni, Utf16ConMarcaSeLeeYSeEscribeEnUtf16) {
    // Builds little-endian UTF-16 with the FF FE mark, low byte first for each 16-bit unit; the
    // texts used need no surrogate pairs.
    const auto utf16 = [](const QString& texto) {
        QByteArray b("\xFF\xFE");
        for (QChar c : texto) b.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        return b;
    };
    crear(u"CN000p.INI"_qs, utf16(u"[Compañía]\r\nClave=Señor\r\n"_qs));
    // Case is ignored beyond ASCII: COMPAÑÍA finds Compañía. Both writes keep the mark and the
    // encoding, and the new section goes at the end.
    EXPECT_EQ(leer(u"COMPAÑÍA"_qs, u"clave"_qs), u"Señor"_qs);
    ASSERT_TRUE(escribir(u"Compañía"_qs, u"Otra"_qs, u"漢字"_qs));
    ASSERT_TRUE(escribir(u"Nueva"_qs, u"K"_qs, u"v"_qs));
    EXPECT_EQ(contenido(u"CN000p.INI"_qs), utf16(u"[Compañía]\r\nClave=Señor\r\nOtra=漢字\r\n[Nueva]\r\nK=v\r\n"_qs));
}

TEST_F(ArchivoIni, Utf16BigEndianConMarcaSeLeeYSeEscribeIgual) {
    // Same as above but big-endian, with the FE FF mark and the high byte first.
    const auto utf16be = [](const QString& texto) {
        QByteArray b("\xFE\xFF");
        for (QChar c : texto) b.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        return b;
    };
    crear(u"CN000p.INI"_qs, utf16be(u"[Compañía]\r\nClave=Señor\r\n"_qs));
    EXPECT_EQ(leer(u"COMPAÑÍA"_qs, u"clave"_qs), u"Señor"_qs);
    ASSERT_TRUE(escribir(u"Compañía"_qs, u"Otra"_qs, u"€"_qs));
    EXPECT_EQ(contenido(u"CN000p.INI"_qs), utf16be(u"[Compañía]\r\nClave=Señor\r\nOtra=€\r\n"_qs));
}

// The write happens while a DiscoLleno object exists and must fail; the file keeps its old bytes
// and exactly one message names it.
TEST_F(ArchivoIni, GrabarEnDiscoLlenoConservaElArchivoYAvisa) {
    crear(u"CN000p.INI"_qs, archivoSuite);
    ui::InteraccionPrueba ui;
    ui.responder(ui::respuesta::Aceptar);
    bool escrito = true;
    {
        DiscoLleno disco(64);
        escrito = escribir(u"empresa s.a."_qs, u"Parametros de I.V.A."_qs, u"True"_qs);
    }
    EXPECT_FALSE(escrito);
    EXPECT_EQ(contenido(u"CN000p.INI"_qs), archivoSuite);
    ASSERT_EQ(ui.mensajes().size(), 1u);
    EXPECT_TRUE(ui.mensajes()[0].texto.contains(u"CN000p.INI"_qs));
    // The folder listing, hidden files included, holds only the original file, so a failed write
    // leaves no partial or temporary file behind.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"CN000p.INI"_qs});
}

// Bytes F1, ED and F3 read as ñ, í and ó in Windows-1252, and the new line is written back in the
// same code page.
TEST_F(ArchivoIni, Windows1252SeLeeYSeConserva) {
    crear(u"CN000p.INI"_qs, "[Compa\xF1\xED" "a]\r\nDescripci\xF3n=Se\xF1or Mu\xF1oz\r\n");
    EXPECT_EQ(leer(u"COMPAÑÍA"_qs, u"descripción"_qs), u"Señor Muñoz"_qs);
    ASSERT_TRUE(escribir(u"Compañía"_qs, u"Acción"_qs, u"Sí"_qs));
    EXPECT_EQ(contenido(u"CN000p.INI"_qs),
              QByteArray("[Compa\xF1\xED" "a]\r\nDescripci\xF3n=Se\xF1or Mu\xF1oz\r\nAcci\xF3n=S\xED\r\n"));
}

// A UTF-8 file with the EF BB BF mark keeps its mark and LF endings on rewrite; OTRO.INI has no
// mark yet its UTF-8 bytes still read as Señor.
TEST_F(ArchivoIni, Utf8SeLeeYSeConserva) {
    crear(u"CN000p.INI"_qs, "\xEF\xBB\xBF[Compa\xC3\xB1\xC3\xAD" "a]\nClave=Se\xC3\xB1or\n");
    EXPECT_EQ(leer(u"compañía"_qs, u"clave"_qs), u"Señor"_qs);
    ASSERT_TRUE(escribir(u"Compañía"_qs, u"Clave"_qs, u"Acción"_qs));
    EXPECT_EQ(contenido(u"CN000p.INI"_qs), QByteArray("\xEF\xBB\xBF[Compa\xC3\xB1\xC3\xAD" "a]\nClave=Acci\xC3\xB3n\n"));

    crear(u"OTRO.INI"_qs, "[S]\nClave=Se\xC3\xB1or\n");
    EXPECT_EQ(ini_.LeerIni(u"OTRO.INI"_qs, u"S"_qs, u"Clave"_qs), u"Señor"_qs);
}

TEST_F(ArchivoIni, TextoFueraDeWindows1252SeEscribeComoSignoDePregunta) {
    // The file stays in the code page the Windows programs read; each character it cannot hold is one "?".
    crear(u"CN000p.INI"_qs, "[S]\r\nA=Espa\xF1" "a\r\n");
    ASSERT_TRUE(escribir(u"S"_qs, u"B"_qs, u"漢字 € 😀"_qs));
    EXPECT_EQ(contenido(u"CN000p.INI"_qs), QByteArray("[S]\r\nA=Espa\xF1" "a\r\nB=?? \x80 ?\r\n"));
    EXPECT_EQ(leer(u"S"_qs, u"A"_qs), u"España"_qs);
    EXPECT_EQ(leer(u"S"_qs, u"B"_qs), u"?? € ?"_qs);
}

// Each CR and LF in a value is written as one blank, so "x\r\n[Otra]\r\nB=1" stays one line, "x
// [Otra]  B=1", and no Otra section appears.
TEST_F(ArchivoIni, UnValorNoPuedePartirLaLinea) {
    ASSERT_TRUE(escribir(u"S"_qs, u"A"_qs, u"x\r\n[Otra]\r\nB=1"_qs));
    EXPECT_EQ(leer(u"Otra"_qs, u"B"_qs, u"no"_qs), u"no"_qs);
    EXPECT_EQ(leer(u"S"_qs, u"A"_qs), u"x  [Otra]  B=1"_qs);
}

// An empty key, a blank key, or one containing '=' throws ArgumentoInvalido before the file is
// touched, so the file is never created; a call that does not throw is reported.
TEST_F(ArchivoIni, ClaveInvalidaEsError5) {
    for (const QString& clave : {u""_qs, u"  "_qs, u"a=b"_qs}) {
        try {
            escribir(u"S"_qs, clave, u"1"_qs);
            ADD_FAILURE() << "no error for key " << clave.toStdString();
        } catch (const base::ErrorEjecucion& e) {
            EXPECT_EQ(e.numero(), base::errores::ArgumentoInvalido);
        }
    }
    EXPECT_FALSE(QFile::exists(dir_.filePath(u"CN000p.INI"_qs)));
}

// A path inside missing folders makes EscribirIni return false and show one Exclamacion message
// holding the full path.
TEST_F(ArchivoIni, FallaAlGrabarSeAvisaYDevuelveFalso) {
    ui::InteraccionPrueba ui;
    ui.responder(ui::respuesta::Aceptar);
    const QString ruta = dir_.filePath(u"no/existe/CN000p.INI"_qs);
    EXPECT_FALSE(ini_.EscribirIni(ruta, u"S"_qs, u"A"_qs, u"1"_qs));
    ASSERT_EQ(ui.mensajes().size(), 1u);
    EXPECT_TRUE(ui.mensajes()[0].texto.contains(ruta));
    EXPECT_EQ(ui.mensajes()[0].estilo, ui::estilo::Exclamacion);
}

// A read-only file is not ours to replace, though its folder would allow the rename.
TEST_F(ArchivoIni, ArchivoDeSoloLecturaNoSeReemplaza) {
    // Only read permission is set; the folder would still allow a rename, yet the write must be
    // refused with one message, and no stray file may be left.
    crear(u"CN000p.INI"_qs, archivoSuite);
    const QString ruta = dir_.filePath(u"CN000p.INI"_qs);
    ASSERT_TRUE(QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ui::InteraccionPrueba ui;
    ui.responder(ui::respuesta::Aceptar);
    EXPECT_FALSE(escribir(u"empresa s.a."_qs, u"Parametros de I.V.A."_qs, u"True"_qs));
    EXPECT_EQ(contenido(u"CN000p.INI"_qs), archivoSuite);
    ASSERT_EQ(ui.mensajes().size(), 1u);
    EXPECT_TRUE(ui.mensajes()[0].texto.contains(u"CN000p.INI"_qs));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"CN000p.INI"_qs});

    // Once writable again, the same call goes through.
    ASSERT_TRUE(QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // Owner write permission restored, the same write succeeds and reads back.
    EXPECT_TRUE(escribir(u"empresa s.a."_qs, u"Parametros de I.V.A."_qs, u"True"_qs));
    EXPECT_EQ(leer(u"EMPRESA S.A."_qs, u"Parametros de I.V.A."_qs), u"True"_qs);
}

TEST_F(ArchivoIni, DondeSeBuscaElArchivo) {
    crear(u"cn000p.ini"_qs, "[S]\r\nA=minusculas\r\n");
    EXPECT_EQ(leer(u"S"_qs, u"A"_qs), u"minusculas"_qs);  // name found without regard to case
    ASSERT_TRUE(escribir(u"S"_qs, u"B"_qs, u"2"_qs));
    EXPECT_FALSE(QFile::exists(dir_.filePath(u"CN000p.INI"_qs)));
    EXPECT_EQ(contenido(u"cn000p.ini"_qs), QByteArray("[S]\r\nA=minusculas\r\nB=2\r\n"));

    QTemporaryDir otra;
    ASSERT_TRUE(QDir(otra.path()).mkpath(u"sub"_qs));
    QFile f(otra.filePath(u"sub/CN000p.INI"_qs));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[S]\r\nA=otra carpeta\r\n");
    f.close();
    // With VariableCarpeta set, the relative name "sub\\CN000p.INI", backslash included, resolves
    // under that folder instead of the program folder.
    qputenv(ClsIni::VariableCarpeta, otra.path().toLocal8Bit());
    EXPECT_EQ(ini_.LeerIni(u"sub\\CN000p.INI"_qs, u"S"_qs, u"A"_qs), u"otra carpeta"_qs);
    qunsetenv(ClsIni::VariableCarpeta);
    // Once the variable is unset, an absolute name is used as given.
    EXPECT_EQ(ini_.LeerIni(f.fileName(), u"S"_qs, u"A"_qs), u"otra carpeta"_qs);  // absolute name as given
}

}  // namespace
