// Replays fuzz inputs through a target without libFuzzer: every file of the folders given.
// A failing input aborts, so the test fails and names nothing else; its name is printed first.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int casos = 0;
    for (int i = 1; i < argc; ++i) {
        const QDir carpeta(QString::fromLocal8Bit(argv[i]));
        for (const QString& nombre : carpeta.entryList(QDir::Files, QDir::Name)) {
            QFile f(carpeta.filePath(nombre));
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(f.fileName()));
                return 1;
            }
            const QByteArray datos = f.readAll();
            std::fprintf(stderr, "%s\n", qPrintable(f.fileName()));
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(datos.constData()),
                                   static_cast<std::size_t>(datos.size()));
            ++casos;
        }
    }
    std::printf("%d inputs replayed\n", casos);
    return casos > 0 ? 0 : 1;
}
