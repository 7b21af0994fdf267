# Installation, as the Debian package lays it out: the program and its tools in
# lib/parametros-iva (run from there, they keep their files in the user's folders), what a
# person types in bin, the desktop entry and its icon, the company schema and demo data.
# The manual pages are finished and installed by scripts/paquete.sh.
set(PAQUETE parametros-iva)
set(HERRAMIENTAS_INSTALADAS asiento asientosmodelo consulta controldestinos creardemo orx revisarcuentas sqlado trasladar)
install(TARGETS ParametrosIVA ${HERRAMIENTAS_INSTALADAS} RUNTIME DESTINATION lib/${PAQUETE})
install(PROGRAMS ${PROJECT_SOURCE_DIR}/paquete/parametros-iva DESTINATION bin)
foreach(herramienta IN LISTS HERRAMIENTAS_INSTALADAS)
  install(CODE "
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
    file(CREATE_LINK ../lib/${PAQUETE}/${herramienta} \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/${herramienta}\" SYMBOLIC)")
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/paquete/parametros-iva.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/paquete/parametros-iva.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/session/recursos/ICONORB.png
        DESTINATION share/icons/hicolor/32x32/apps RENAME parametros-iva.png)
install(FILES ${PROJECT_SOURCE_DIR}/db/esquema.sql ${PROJECT_SOURCE_DIR}/db/demo.sql DESTINATION share/${PAQUETE})
