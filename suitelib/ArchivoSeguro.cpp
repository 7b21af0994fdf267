// Checked file writes: whole replacement through a synced auxiliary file, all-or-nothing appends.
#include "suitelib/ArchivoSeguro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace suitelib {

namespace {

QByteArray nativo(const QString& ruta) { return QFile::encodeName(QDir::toNativeSeparators(ruta)); }

bool fallar(QString* error, const QString& ruta, int codigo, int* codigoSalida = nullptr) {
    if (codigoSalida) *codigoSalida = codigo;
    if (error) *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(ruta), qt_error_string(codigo));
    return false;
}

// Writes every byte, going on after short writes and interruptions.
bool escribirTodo(int fd, const QByteArray& bytes) {
    const char* p = bytes.constData();
    qsizetype resta = bytes.size();
    while (resta > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(resta));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        p += n;
        resta -= n;
    }
    return true;
}

// A file system without sync support (EINVAL) has nothing more to flush.
bool sincronizar(int fd) { return ::fsync(fd) == 0 || errno == EINVAL; }

bool cerrar(int fd) {
    // Retrying close after EINTR may close another file: the descriptor is gone either way.
    return ::close(fd) == 0 || errno == EINTR;
}

// Whether this user may write the file itself. A rename needs only the folder's
// permission, so the file's own mode is checked first. The superuser passes access()
// for anything; a file without a single write bit counts as read-only for it too.
bool puedeEscribirse(const QByteArray& ruta, const struct stat& datos) {
    if (::geteuid() == 0) return (datos.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    return ::faccessat(AT_FDCWD, ruta.constData(), W_OK, AT_EACCESS) == 0;
}

QString nombreAuxiliar(const QString& ruta) {
    const QFileInfo info(ruta);
    return info.dir().filePath(QStringLiteral(".%1.%2.tmp")
                                   .arg(info.fileName())
                                   .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
}

}  // namespace

bool reemplazarArchivo(const QString& rutaDada, const QByteArray& bytes, QString* error, const QString& auxiliarDado,
                       int* codigoSalida) {
    const QFileInfo info(rutaDada);
    const QString ruta = info.isSymLink() && info.exists() ? info.canonicalFilePath() : rutaDada;
    struct stat previo {};
    const bool existia = ::stat(nativo(ruta).constData(), &previo) == 0;
    if (existia && !puedeEscribirse(nativo(ruta), previo)) return fallar(error, ruta, EACCES, codigoSalida);

    QString auxiliar = auxiliarDado;
    int fd = -1;
    for (int intento = 0; fd < 0 && intento < 10; ++intento) {
        if (auxiliarDado.isEmpty()) auxiliar = nombreAuxiliar(ruta);
        const int banderas = O_WRONLY | O_CREAT | O_CLOEXEC | (auxiliarDado.isEmpty() ? O_EXCL : O_TRUNC);
        fd = ::open(nativo(auxiliar).constData(), banderas, 0666);
        if (fd < 0 && (errno != EEXIST || !auxiliarDado.isEmpty())) break;
    }
    if (fd < 0) return fallar(error, auxiliarDado.isEmpty() ? ruta : auxiliar, errno, codigoSalida);

    const QByteArray aux = nativo(auxiliar);
    const auto abandonar = [&](int codigo) {
        ::unlink(aux.constData());
        return fallar(error, ruta, codigo, codigoSalida);
    };
    if (existia) ::fchmod(fd, previo.st_mode & 07777);
    if (!escribirTodo(fd, bytes) || !sincronizar(fd)) {
        const int codigo = errno;
        ::close(fd);
        return abandonar(codigo);
    }
    if (!cerrar(fd)) return abandonar(errno);
    if (::rename(aux.constData(), nativo(ruta).constData()) != 0) return abandonar(errno);

    // The new name itself reaches the disk with its folder.
    const int carpeta = ::open(nativo(QFileInfo(ruta).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (carpeta >= 0) {
        ::fsync(carpeta);
        ::close(carpeta);
    }
    return true;
}

bool anexarArchivo(const QString& ruta, const QByteArray& bytes, QString* error) {
    const QByteArray nombre = nativo(ruta);
    struct stat previo {};
    const bool existia = ::stat(nombre.constData(), &previo) == 0;
    const int fd = ::open(nombre.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return fallar(error, ruta, errno);
    struct stat inicio {};
    if (::fstat(fd, &inicio) != 0) {
        const int codigo = errno;
        ::close(fd);
        return fallar(error, ruta, codigo);
    }
    const bool escrito = escribirTodo(fd, bytes) && sincronizar(fd);
    const int codigoEscritura = errno;
    const bool cerrado = cerrar(fd);
    if (escrito && cerrado) return true;
    const int codigo = escrito ? errno : codigoEscritura;
    // Cutting back only gives space back, so it does not fail for lack of it.
    if (!existia) {
        ::unlink(nombre.constData());
    } else if (::truncate(nombre.constData(), inicio.st_size) != 0) {
        return fallar(error, ruta, errno);
    }
    return fallar(error, ruta, codigo);
}

}  // namespace suitelib
