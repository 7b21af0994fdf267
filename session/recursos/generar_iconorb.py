#!/usr/bin/env python3
# Draws ICONORB.png, the program's icon: a ledger sheet on a blue tile.
# Run it again after changing the drawing; the PNG is kept in the repository.
import struct
import zlib

TAM = 32
AZUL = (31, 78, 140, 255)
BLANCO = (250, 250, 245, 255)
GRIS = (150, 160, 175, 255)
VERDE = (40, 150, 70, 255)
TRANSPARENTE = (0, 0, 0, 0)


def dentro_esquina(x, y, r):
    # Rounded corners of the tile: the distance to the nearest inner point.
    cx = min(max(x, r), TAM - 1 - r)
    cy = min(max(y, r), TAM - 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def pixel(x, y):
    if not dentro_esquina(x, y, 5):
        return TRANSPARENTE
    if 7 <= x <= 24 and 5 <= y <= 26:
        if y in (10, 14, 18, 22) and 10 <= x <= 21:
            return GRIS
        if 16 <= x <= 17 and 8 <= y <= 24:
            return VERDE  # the column rule of a ledger
        return BLANCO
    return AZUL


def png(ancho, alto, filas):
    def trozo(tipo, datos):
        cuerpo = tipo + datos
        return struct.pack(">I", len(datos)) + cuerpo + struct.pack(">I", zlib.crc32(cuerpo) & 0xFFFFFFFF)

    crudo = b"".join(b"\x00" + bytes(c for p in fila for c in p) for fila in filas)
    return (b"\x89PNG\r\n\x1a\n" + trozo(b"IHDR", struct.pack(">IIBBBBB", ancho, alto, 8, 6, 0, 0, 0)) +
            trozo(b"IDAT", zlib.compress(crudo, 9)) + trozo(b"IEND", b""))


if __name__ == "__main__":
    filas = [[pixel(x, y) for x in range(TAM)] for y in range(TAM)]
    with open("ICONORB.png", "wb") as f:
        f.write(png(TAM, TAM, filas))
