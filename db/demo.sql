-- Demo data of EMPRESA DEMO S.A., a distributor that is a registered VAT
-- taxpayer (Responsable Inscripto) in the Province of Buenos Aires.
-- Fiscal year 2025 is closed; 2026 is the current one.

------------------------------------------------------------------------------
-- Chart of accounts. Codes run level.level.group.account (1.1.04.01).
-- Headings are the codes that have sub-accounts; they are flagged below,
-- together with the alternative codes, levels and the other flags.
------------------------------------------------------------------------------

INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES
('1',          'ACTIVO'),
('1.1',        'ACTIVO CORRIENTE'),
('1.1.01',     'Caja y Bancos'),
('1.1.01.01',  'Caja en pesos'),
('1.1.01.02',  'Caja en dólares estadounidenses'),
('1.1.01.03',  'Fondo fijo administración'),
('1.1.01.04',  'Fondo fijo sucursal Centro'),
('1.1.01.05',  'Valores a depositar'),
('1.1.01.06',  'Cheques diferidos en cartera'),
('1.1.01.07',  'Banco de la Nación Argentina c/c'),
('1.1.01.08',  'Banco de Galicia c/c'),
('1.1.01.09',  'Banco de la Provincia de Buenos Aires c/c'),
('1.1.01.10',  'Banco Santander c/c'),
('1.1.01.11',  'Banco Macro caja de ahorro en dólares'),
('1.1.01.12',  'Mercado Pago cuenta recaudadora'),
('1.1.01.13',  'Caja en australes'),
('1.1.01.14',  'Banco Río de la Plata c/c'),
('1.1.01.15',  'Caja fuerte dirección'),
('1.1.02',     'Inversiones'),
('1.1.02.01',  'Plazos fijos en pesos'),
('1.1.02.02',  'Plazos fijos en dólares'),
('1.1.02.03',  'Fondos comunes de inversión'),
('1.1.02.04',  'Títulos públicos'),
('1.1.02.05',  'Cauciones bursátiles'),
('1.1.02.06',  'Intereses a cobrar'),
('1.1.03',     'Créditos por Ventas'),
('1.1.03.01',  'Deudores por ventas'),
('1.1.03.02',  'Deudores por ventas en moneda extranjera'),
('1.1.03.03',  'Documentos a cobrar'),
('1.1.03.04',  'Cheques de terceros rechazados'),
('1.1.03.05',  'Tarjetas de crédito a cobrar'),
('1.1.03.06',  'Tarjetas de débito a cobrar'),
('1.1.03.07',  'Deudores morosos'),
('1.1.03.08',  'Deudores en gestión judicial'),
('1.1.03.09',  'Previsión para deudores incobrables'),
('1.1.03.10',  'Intereses a devengar por ventas a plazo'),
('1.1.04',     'Créditos Fiscales'),
('1.1.04.01',  'IVA Crédito Fiscal 21%'),
('1.1.04.02',  'IVA Crédito Fiscal 10,5%'),
('1.1.04.03',  'IVA Crédito Fiscal 27%'),
('1.1.04.04',  'IVA Crédito Fiscal bienes de uso'),
('1.1.04.05',  'IVA Crédito Fiscal importaciones'),
('1.1.04.06',  'IVA Crédito Fiscal servicios públicos'),
('1.1.04.07',  'Percepciones de IVA sufridas'),
('1.1.04.08',  'Percepciones de IVA aduaneras'),
('1.1.04.09',  'Retenciones de IVA sufridas'),
('1.1.04.10',  'IVA saldo técnico a favor'),
('1.1.04.11',  'IVA saldo de libre disponibilidad'),
('1.1.04.12',  'Percepciones de Ingresos Brutos sufridas'),
('1.1.04.13',  'Retenciones de Ingresos Brutos sufridas'),
('1.1.04.14',  'Recaudaciones bancarias de Ingresos Brutos (SIRCREB)'),
('1.1.04.15',  'Ingresos Brutos saldo a favor'),
('1.1.04.16',  'Percepciones de Impuesto a las Ganancias sufridas'),
('1.1.04.17',  'Retenciones de Impuesto a las Ganancias sufridas'),
('1.1.04.18',  'Anticipos de Impuesto a las Ganancias'),
('1.1.04.19',  'Impuesto a los débitos y créditos bancarios a computar'),
('1.1.04.20',  'Retenciones de seguridad social sufridas'),
('1.1.04.21',  'Impuestos internos a recuperar'),
('1.1.04.22',  'Impuesto a la ganancia mínima presunta a computar'),
('1.1.04.23',  'IVA Crédito Fiscal adicional no inscripto'),
('1.1.05',     'Otros Créditos'),
('1.1.05.01',  'Anticipos a proveedores'),
('1.1.05.02',  'Anticipos al personal'),
('1.1.05.03',  'Préstamos al personal'),
('1.1.05.04',  'Seguros a devengar'),
('1.1.05.05',  'Alquileres pagados por adelantado'),
('1.1.05.06',  'Depósitos en garantía'),
('1.1.05.07',  'Deudores varios'),
('1.1.05.08',  'Reclamos a compañías de seguros'),
('1.1.05.09',  'Cuenta particular directores'),
('1.1.05.10',  'Gastos a rendir'),
('1.1.06',     'Bienes de Cambio'),
('1.1.06.01',  'Mercaderías de reventa'),
('1.1.06.02',  'Materias primas'),
('1.1.06.03',  'Materiales y envases'),
('1.1.06.04',  'Productos en proceso'),
('1.1.06.05',  'Productos terminados'),
('1.1.06.06',  'Mercaderías en tránsito'),
('1.1.06.07',  'Mercaderías en consignación'),
('1.1.06.08',  'Anticipos a proveedores de bienes de cambio'),
('1.1.06.09',  'Previsión por desvalorización de inventarios'),
('1.2',        'ACTIVO NO CORRIENTE'),
('1.2.01',     'Créditos a Largo Plazo'),
('1.2.01.01',  'Deudores por ventas a largo plazo'),
('1.2.01.02',  'Préstamos a sociedades vinculadas'),
('1.2.01.03',  'Impuesto diferido'),
('1.2.02',     'Bienes de Uso'),
('1.2.02.01',  'Terrenos'),
('1.2.02.02',  'Edificios'),
('1.2.02.03',  'Amortización acumulada edificios'),
('1.2.02.04',  'Instalaciones'),
('1.2.02.05',  'Amortización acumulada instalaciones'),
('1.2.02.06',  'Maquinarias'),
('1.2.02.07',  'Amortización acumulada maquinarias'),
('1.2.02.08',  'Rodados'),
('1.2.02.09',  'Amortización acumulada rodados'),
('1.2.02.10',  'Muebles y útiles'),
('1.2.02.11',  'Amortización acumulada muebles y útiles'),
('1.2.02.12',  'Equipos de computación'),
('1.2.02.13',  'Amortización acumulada equipos de computación'),
('1.2.02.14',  'Herramientas'),
('1.2.02.15',  'Amortización acumulada herramientas'),
('1.2.02.16',  'Obras en curso'),
('1.2.02.17',  'Anticipos a proveedores de bienes de uso'),
('1.2.03',     'Activos Intangibles'),
('1.2.03.01',  'Marcas y patentes'),
('1.2.03.02',  'Amortización acumulada marcas y patentes'),
('1.2.03.03',  'Licencias de software'),
('1.2.03.04',  'Amortización acumulada licencias de software'),
('1.2.03.05',  'Gastos de organización'),
('1.2.03.06',  'Llave de negocio'),
('1.2.04',     'Inversiones Permanentes'),
('1.2.04.01',  'Participación en Distribuidora del Sur S.A.'),
('1.2.04.02',  'Inmuebles de renta'),
('2',          'PASIVO'),
('2.1',        'PASIVO CORRIENTE'),
('2.1.01',     'Deudas Comerciales'),
('2.1.01.01',  'Proveedores'),
('2.1.01.02',  'Proveedores del exterior'),
('2.1.01.03',  'Documentos a pagar'),
('2.1.01.04',  'Cheques diferidos emitidos'),
('2.1.01.05',  'Anticipos de clientes'),
('2.1.01.06',  'Acreedores por fletes'),
('2.1.01.07',  'Tarjeta corporativa a pagar'),
('2.1.01.08',  'Provisión facturas a recibir'),
('2.1.02',     'Deudas Bancarias y Financieras'),
('2.1.02.01',  'Adelantos en cuenta corriente'),
('2.1.02.02',  'Préstamos bancarios'),
('2.1.02.03',  'Préstamos prendarios'),
('2.1.02.04',  'Intereses a devengar préstamos'),
('2.1.02.05',  'Leasing a pagar'),
('2.1.02.06',  'Obligaciones negociables'),
('2.1.03',     'Remuneraciones y Cargas Sociales'),
('2.1.03.01',  'Sueldos y jornales a pagar'),
('2.1.03.02',  'Sueldo anual complementario a pagar'),
('2.1.03.03',  'Vacaciones a pagar'),
('2.1.03.04',  'Aportes y contribuciones SIPA a pagar'),
('2.1.03.05',  'Obra social a pagar'),
('2.1.03.06',  'ART a pagar'),
('2.1.03.07',  'Seguro de vida obligatorio a pagar'),
('2.1.03.08',  'Sindicato a pagar'),
('2.1.03.09',  'Embargos judiciales al personal'),
('2.1.03.10',  'Honorarios directores a pagar'),
('2.1.03.11',  'Provisión SAC y vacaciones'),
('2.1.04',     'Deudas Fiscales'),
('2.1.04.01',  'IVA Débito Fiscal'),
('2.1.04.02',  'IVA Débito Fiscal responsables no inscriptos'),
('2.1.04.03',  'IVA Débito Fiscal acrecentamiento R.N.I.'),
('2.1.04.04',  'IVA Débito Fiscal responsables monotributo'),
('2.1.04.05',  'IVA Débito Fiscal consumidores finales'),
('2.1.04.06',  'IVA a pagar'),
('2.1.04.07',  'Percepciones de IVA a depositar'),
('2.1.04.08',  'Retenciones de IVA a depositar'),
('2.1.04.09',  'Percepciones de Ingresos Brutos a depositar'),
('2.1.04.10',  'Retenciones de Ingresos Brutos a depositar'),
('2.1.04.11',  'Ingresos Brutos a pagar (Convenio Multilateral)'),
('2.1.04.12',  'Percepciones de Impuesto a las Ganancias a depositar'),
('2.1.04.13',  'Retenciones de Impuesto a las Ganancias a depositar'),
('2.1.04.14',  'Impuesto a las Ganancias a pagar'),
('2.1.04.15',  'Retenciones de seguridad social a depositar'),
('2.1.04.16',  'Impuestos internos a pagar'),
('2.1.04.17',  'Tasa de seguridad e higiene a pagar'),
('2.1.04.18',  'Plan de facilidades de pago AFIP'),
('2.1.04.19',  'Imp. sobre los bienes personales acciones y participaciones'),
('2.1.04.20',  'IVA Débito Fiscal adicional no inscripto'),
('2.1.04.21',  'Impuesto a la ganancia mínima presunta a pagar'),
('2.1.05',     'Otras Deudas'),
('2.1.05.01',  'Dividendos a pagar'),
('2.1.05.02',  'Acreedores varios'),
('2.1.05.03',  'Alquileres cobrados por adelantado'),
('2.1.05.04',  'Depósitos en garantía recibidos'),
('2.1.05.05',  'Cuentas particulares de accionistas'),
('2.1.06',     'Previsiones'),
('2.1.06.01',  'Previsión para juicios laborales'),
('2.1.06.02',  'Previsión para garantías de productos'),
('2.2',        'PASIVO NO CORRIENTE'),
('2.2.01',     'Deudas Bancarias a Largo Plazo'),
('2.2.01.01',  'Préstamos bancarios a largo plazo'),
('2.2.01.02',  'Leasing a pagar a largo plazo'),
('2.2.02',     'Deudas Fiscales a Largo Plazo'),
('2.2.02.01',  'Moratoria AFIP a largo plazo'),
('2.2.02.02',  'Pasivo por impuesto diferido'),
('3',          'PATRIMONIO NETO'),
('3.1',        'APORTES DE LOS PROPIETARIOS'),
('3.1.01',     'Capital'),
('3.1.01.01',  'Capital social'),
('3.1.01.02',  'Ajuste de capital'),
('3.1.01.03',  'Aportes irrevocables'),
('3.1.01.04',  'Primas de emisión'),
('3.2',        'GANANCIAS RESERVADAS'),
('3.2.01',     'Reservas'),
('3.2.01.01',  'Reserva legal'),
('3.2.01.02',  'Reserva estatutaria'),
('3.2.01.03',  'Reserva facultativa'),
('3.2.01.04',  'Reserva para renovación de bienes de uso'),
('3.3',        'RESULTADOS ACUMULADOS'),
('3.3.01',     'Resultados'),
('3.3.01.01',  'Resultados no asignados'),
('3.3.01.02',  'Resultado del ejercicio'),
('3.3.01.03',  'Ajuste de resultados de ejercicios anteriores'),
('3.3.01.04',  'Revalúo técnico de bienes de uso'),
('4',          'INGRESOS'),
('4.1',        'INGRESOS OPERATIVOS'),
('4.1.01',     'Ventas'),
('4.1.01.01',  'Ventas de mercaderías'),
('4.1.01.02',  'Ventas de productos elaborados'),
('4.1.01.03',  'Ventas de servicios'),
('4.1.01.04',  'Ventas exentas'),
('4.1.01.05',  'Ventas no gravadas'),
('4.1.01.06',  'Exportaciones'),
('4.1.01.07',  'Devoluciones sobre ventas'),
('4.1.01.08',  'Bonificaciones sobre ventas'),
('4.1.01.09',  'Ventas a consumidores finales'),
('4.1.02',     'Otros Ingresos Operativos'),
('4.1.02.01',  'Fletes cobrados'),
('4.1.02.02',  'Comisiones ganadas'),
('4.1.02.03',  'Servicios de instalación'),
('4.1.02.04',  'Reintegros de exportación'),
('4.2',        'INGRESOS FINANCIEROS Y OTROS'),
('4.2.01',     'Resultados Financieros Positivos'),
('4.2.01.01',  'Intereses ganados'),
('4.2.01.02',  'Descuentos obtenidos'),
('4.2.01.03',  'Descuentos obtenidos por pronto pago'),
('4.2.01.04',  'Diferencias de cambio positivas'),
('4.2.01.05',  'Rendimiento de fondos comunes de inversión'),
('4.2.01.06',  'Resultado por tenencia de bienes de cambio'),
('4.2.01.07',  'Resultado por exposición a la inflación (RECPAM)'),
('4.2.02',     'Otros Ingresos'),
('4.2.02.01',  'Recupero de deudores incobrables'),
('4.2.02.02',  'Resultado por venta de bienes de uso'),
('4.2.02.03',  'Alquileres ganados'),
('4.2.02.04',  'Indemnizaciones de seguros cobradas'),
('4.2.02.05',  'Ingresos diversos'),
('5',          'EGRESOS'),
('5.1',        'COSTO DE VENTAS'),
('5.1.01',     'Costo de Mercaderías'),
('5.1.01.01',  'Compras de mercaderías'),
('5.1.01.02',  'Compras de materias primas'),
('5.1.01.03',  'Compras de materiales y envases'),
('5.1.01.04',  'Fletes sobre compras'),
('5.1.01.05',  'Impuestos internos sobre compras'),
('5.1.01.06',  'Devoluciones sobre compras'),
('5.1.01.07',  'Bonificaciones sobre compras'),
('5.1.01.08',  'Costo de mercaderías vendidas'),
('5.1.01.09',  'Diferencias de inventario'),
('5.1.01.10',  'Gastos de importación'),
('5.1.02',     'Costo de Producción'),
('5.1.02.01',  'Mano de obra directa'),
('5.1.02.02',  'Cargas sociales mano de obra directa'),
('5.1.02.03',  'Energía eléctrica fabril'),
('5.1.02.04',  'Mantenimiento de maquinarias'),
('5.1.02.05',  'Amortización de maquinarias'),
('5.2',        'GASTOS DE COMERCIALIZACIÓN'),
('5.2.01',     'Gastos de Venta'),
('5.2.01.01',  'Sueldos de vendedores'),
('5.2.01.02',  'Cargas sociales de vendedores'),
('5.2.01.03',  'Comisiones sobre ventas'),
('5.2.01.04',  'Publicidad y propaganda'),
('5.2.01.05',  'Fletes sobre ventas'),
('5.2.01.06',  'Impuesto sobre los Ingresos Brutos'),
('5.2.01.07',  'Descuentos otorgados'),
('5.2.01.08',  'Descuentos otorgados por pronto pago'),
('5.2.01.09',  'Deudores incobrables'),
('5.2.01.10',  'Comisiones de tarjetas de crédito'),
('5.2.01.11',  'Gastos de exportación'),
('5.2.01.12',  'Impuestos internos sobre ventas'),
('5.2.01.13',  'Muestras y obsequios'),
('5.3',        'GASTOS DE ADMINISTRACIÓN'),
('5.3.01',     'Gastos de Personal'),
('5.3.01.01',  'Sueldos y jornales'),
('5.3.01.02',  'Cargas sociales'),
('5.3.01.03',  'Sueldo anual complementario'),
('5.3.01.04',  'Vacaciones'),
('5.3.01.05',  'Indemnizaciones al personal'),
('5.3.01.06',  'Capacitación del personal'),
('5.3.01.07',  'Sueldos de gerencia'),
('5.3.01.08',  'Honorarios al directorio'),
('5.3.02',     'Gastos Generales'),
('5.3.02.01',  'Honorarios profesionales'),
('5.3.02.02',  'Alquileres pagados'),
('5.3.02.03',  'Energía eléctrica'),
('5.3.02.04',  'Gas'),
('5.3.02.05',  'Agua'),
('5.3.02.06',  'Teléfono e internet'),
('5.3.02.07',  'Papelería y útiles de oficina'),
('5.3.02.08',  'Seguros'),
('5.3.02.09',  'Mantenimiento y reparaciones'),
('5.3.02.10',  'Limpieza'),
('5.3.02.11',  'Vigilancia'),
('5.3.02.12',  'Movilidad y viáticos'),
('5.3.02.13',  'Gastos de representación'),
('5.3.02.14',  'Servicios de sistemas'),
('5.3.02.15',  'Correo y mensajería'),
('5.3.02.16',  'Gastos de escribanía'),
('5.3.02.17',  'Donaciones'),
('5.3.03',     'Impuestos y Tasas'),
('5.3.03.01',  'Impuesto a los débitos y créditos bancarios'),
('5.3.03.02',  'Tasa de seguridad e higiene'),
('5.3.03.03',  'Impuesto inmobiliario'),
('5.3.03.04',  'Patentes de rodados'),
('5.3.03.05',  'Impuesto de sellos'),
('5.3.03.06',  'Impuesto a la ganancia mínima presunta'),
('5.3.04',     'Amortizaciones'),
('5.3.04.01',  'Amortización de edificios'),
('5.3.04.02',  'Amortización de instalaciones'),
('5.3.04.03',  'Amortización de rodados'),
('5.3.04.04',  'Amortización de muebles y útiles'),
('5.3.04.05',  'Amortización de equipos de computación'),
('5.3.04.06',  'Amortización de activos intangibles'),
('5.4',        'RESULTADOS FINANCIEROS NEGATIVOS'),
('5.4.01',     'Gastos Financieros'),
('5.4.01.01',  'Intereses pagados'),
('5.4.01.02',  'Intereses resarcitorios AFIP'),
('5.4.01.03',  'Diferencias de cambio negativas'),
('5.4.01.04',  'Gastos y comisiones bancarias'),
('5.4.01.05',  'Intereses por descuento de documentos'),
('5.4.01.06',  'Intereses de leasing'),
('5.4.01.07',  'Multas y recargos'),
('5.5',        'OTROS EGRESOS'),
('5.5.01',     'Egresos Diversos'),
('5.5.01.01',  'Siniestros'),
('5.5.01.02',  'Resultado por baja de bienes de uso'),
('5.5.01.03',  'Juicios y contingencias'),
('5.6',        'IMPUESTO A LAS GANANCIAS'),
('5.6.01',     'Impuesto del Ejercicio'),
('5.6.01.01',  'Impuesto a las Ganancias del ejercicio'),
('5.6.01.02',  'Impuesto diferido del ejercicio'),
('6',          'CUENTAS DE ORDEN'),
('6.1',        'CUENTAS DE ORDEN DEUDORAS'),
('6.1.01',     'Garantías y Valores'),
('6.1.01.01',  'Documentos descontados'),
('6.1.01.02',  'Valores recibidos en garantía'),
('6.1.01.03',  'Mercaderías recibidas en consignación'),
('6.2',        'CUENTAS DE ORDEN ACREEDORAS'),
('6.2.01',     'Responsabilidades'),
('6.2.01.01',  'Bancos cuenta documentos descontados'),
('6.2.01.02',  'Depositantes de valores en garantía'),
('6.2.01.03',  'Comitentes por mercaderías en consignación');

-- A code that has sub-accounts is a heading and takes no postings.
UPDATE MA_CUENTAS SET TITULO = 1
 WHERE EXISTS (SELECT 1 FROM MA_CUENTAS h WHERE h.Codigo LIKE MA_CUENTAS.Codigo || '.%');

-- Postable accounts also answer to their digits alone: 1.1.04.01 is 110401.
UPDATE MA_CUENTAS SET CodigoOpcional = REPLACE(Codigo, '.', '') WHERE TITULO = 0;

UPDATE MA_CUENTAS SET Nivel = LENGTH(Codigo) - LENGTH(REPLACE(Codigo, '.', '')) + 1;

-- Retired accounts, kept for the entries of earlier years.
UPDATE MA_CUENTAS SET DADA_DE_BAJA = 1 WHERE Codigo IN (
    '1.1.01.13',   -- Caja en australes
    '1.1.01.14',   -- Banco Río de la Plata c/c
    '1.1.04.22',   -- Impuesto a la ganancia mínima presunta a computar
    '1.1.04.23',   -- IVA Crédito Fiscal adicional no inscripto
    '1.2.03.06',   -- Llave de negocio
    '2.1.04.20',   -- IVA Débito Fiscal adicional no inscripto
    '2.1.04.21',   -- Impuesto a la ganancia mínima presunta a pagar
    '3.3.01.04',   -- Revalúo técnico de bienes de uso
    '5.3.03.06');  -- Impuesto a la ganancia mínima presunta

-- Fixed assets.
UPDATE MA_CUENTAS SET BIENES = 1
 WHERE TITULO = 0 AND (Codigo LIKE '1.2.02.%' OR Codigo LIKE '1.2.03.%');

-- Non-monetary items, restated for inflation.
UPDATE MA_CUENTAS SET Ajuste = 1
 WHERE TITULO = 0 AND (Codigo LIKE '1.1.06.%' OR Codigo LIKE '1.2.02.%'
    OR Codigo LIKE '1.2.03.%' OR Codigo LIKE '1.2.04.%' OR Codigo LIKE '3.%');

-- Management pay and the directors' accounts: administrators only.
UPDATE MA_CUENTAS SET Confidencial = 1 WHERE Codigo IN (
    '1.1.01.15',   -- Caja fuerte dirección
    '1.1.05.09',   -- Cuenta particular directores
    '2.1.03.10',   -- Honorarios directores a pagar
    '2.1.05.05',   -- Cuentas particulares de accionistas
    '5.3.01.07',   -- Sueldos de gerencia
    '5.3.01.08');  -- Honorarios al directorio

INSERT INTO MA_CUENTASADIC (Codigo, Banco, Sucursal, NroCuenta, CBU, Observaciones) VALUES
('1.1.01.07', 'Banco de la Nación Argentina', '0085 Plaza de Mayo', '0085-12345/67', '0110012330001234567891', NULL),
('1.1.01.08', 'Banco de Galicia', '0120 Florida', '4012-3 120-9', '0070120320000040123090', NULL),
('1.1.01.09', 'Banco de la Provincia de Buenos Aires', '2000 La Plata', '2000-50321/4', '0140000701200050321040', 'Cuenta recaudadora de Ingresos Brutos'),
('1.1.01.10', 'Banco Santander', '0001 Casa Central', '000-123456/7', '0720001720000001234560', NULL),
('1.1.01.11', 'Banco Macro', '0450 Belgrano', '3-450-0940012345-6', '2850450140094001234561', 'Caja de ahorro en dólares');

------------------------------------------------------------------------------
-- The VAT account parameters
------------------------------------------------------------------------------

INSERT INTO Ta_Parfisca (
    C_CFI_CTACPRA, C_CFI_DESCUENTO, C_CFI_IMPINT, CFI_IVARI,
    C_CFI_PERCIVA, C_CFI_PERCIB, C_CFI_PERCGAN, CFI_IVARI1, CFI_IVARI2,
    PG_DESCUENTO, PG_RETIVA, PG_RETIB, PG_RETGAN,
    V_DFI_CTAVTA, V_DFI_DESCUENTO, V_DFI_IMPINT, DFI_IVARI,
    V_DFI_PERCIVA, V_DFI_PERCIB, V_DFI_PERCGAN,
    CB_DESCUENTO, CB_RETIVA, CB_RETIB, CB_RETGAN,
    CFI_IVARI3, CFI_IVARI4, CFI_IVARI5, CFI_RETPERC, CFI_RETIBTOS, CFI_RETIGAN,
    DFI_IVARNI, DFI_IVAREC, DFI_RETPERC, DFI_RETIBTOS, DFI_IVARM, DFI_IVACF)
VALUES (
    -- Purchases: invoices, credit and debit notes
    '5.1.01.01',   -- Compras de mercaderías
    '4.2.01.02',   -- Descuentos obtenidos
    '5.1.01.05',   -- Impuestos internos sobre compras
    '1.1.04.01',   -- IVA Crédito Fiscal 21%
    '1.1.04.07',   -- Percepciones de IVA sufridas
    '1.1.04.12',   -- Percepciones de Ingresos Brutos sufridas
    '1.1.04.16',   -- Percepciones de Impuesto a las Ganancias sufridas
    '1.1.04.02',   -- IVA Crédito Fiscal 10,5%
    '1.1.04.03',   -- IVA Crédito Fiscal 27%
    -- Payments
    '4.2.01.03',   -- Descuentos obtenidos por pronto pago
    '2.1.04.08',   -- Retenciones de IVA a depositar
    '2.1.04.10',   -- Retenciones de Ingresos Brutos a depositar
    '2.1.04.13',   -- Retenciones de Impuesto a las Ganancias a depositar
    -- Sales: invoices, credit and debit notes
    '4.1.01.01',   -- Ventas de mercaderías
    '5.2.01.07',   -- Descuentos otorgados
    '2.1.04.16',   -- Impuestos internos a pagar
    '2.1.04.01',   -- IVA Débito Fiscal
    '2.1.04.07',   -- Percepciones de IVA a depositar
    '2.1.04.09',   -- Percepciones de Ingresos Brutos a depositar
    '2.1.04.12',   -- Percepciones de Impuesto a las Ganancias a depositar
    -- Collections
    '5.2.01.08',   -- Descuentos otorgados por pronto pago
    '1.1.04.09',   -- Retenciones de IVA sufridas
    '1.1.04.13',   -- Retenciones de Ingresos Brutos sufridas
    '1.1.04.17',   -- Retenciones de Impuesto a las Ganancias sufridas
    -- Earlier versions: purchases
    '1.1.04.04',   -- IVA Crédito Fiscal bienes de uso
    '1.1.04.05',   -- IVA Crédito Fiscal importaciones
    '1.1.04.06',   -- IVA Crédito Fiscal servicios públicos
    '1.1.04.07',   -- Percepciones de IVA sufridas
    '1.1.04.12',   -- Percepciones de Ingresos Brutos sufridas
    '2.1.04.13',   -- Retenciones de Impuesto a las Ganancias a depositar
    -- Earlier versions: sales
    '2.1.04.02',   -- IVA Débito Fiscal responsables no inscriptos
    '2.1.04.03',   -- IVA Débito Fiscal acrecentamiento R.N.I.
    '2.1.04.07',   -- Percepciones de IVA a depositar
    '2.1.04.09',   -- Percepciones de Ingresos Brutos a depositar
    '2.1.04.04',   -- IVA Débito Fiscal responsables monotributo
    '2.1.04.05');  -- IVA Débito Fiscal consumidores finales

------------------------------------------------------------------------------
-- Configuration
------------------------------------------------------------------------------

INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, ValorAux, Descripcion) VALUES
('nombre',                  'EMPRESA DEMO S.A.', NULL, 'Nombre de la empresa y sección del archivo INI'),
('CUIT',                    '30-71234567-8', NULL, 'CUIT de la empresa'),
('CONDIVA',                 '1', NULL, 'Condición de IVA de la empresa (1 = Responsable Inscripto)'),
('PERIODO',                 '2026', NULL, 'Ejercicio contable actual'),
('FECHAOPERDESDE',          '01/01/2026', NULL, 'Primera fecha operativa'),
('FECHAOPERHASTA',          '31/12/2026', NULL, 'Última fecha operativa'),
('ESCRIBE_SOLO_MAYUSCULAS', 'SI', NULL, 'Convertir a mayúsculas lo que se escribe'),
('SS_BloqueoActivo',        'NO', NULL, 'Bloqueo de registros activo'),
('SS_CONFIDENCIALIDAD',     'NO', NULL, 'Ocultar también los asientos a los usuarios no administradores'),
('TopConsArt',              '500', NULL, 'Filas máximas de las consultas'),
('UsaConsultaLike',         'NO', NULL, 'F5 busca el texto en cualquier parte de la columna'),
('MostrarStockenConsultas', 'SI', NULL, 'Colorear los artículos según su stock'),
('Stk_Nivel1',              '32768', NULL, 'Color: stock sin punto de pedido'),
('Stk_Nivel2',              '16711680', NULL, 'Color: stock sobre el punto de pedido'),
('Stk_Nivel3',              '255', NULL, 'Color: stock bajo el punto de pedido'),
('Stk_Nivel4',              '8421504', NULL, 'Color: sin stock'),
('NOM_PCLASE1',             'Mayorista', NULL, 'Nombre de la lista de precios 1'),
('NOM_PCLASE2',             'Minorista', NULL, 'Nombre de la lista de precios 2'),
('NOM_PCLASE3',             'Contado', NULL, 'Nombre de la lista de precios 3'),
('NOM_PCLASE4',             'Tarjeta', NULL, 'Nombre de la lista de precios 4'),
('GRP_Deshabilitado',       '1', NULL, 'Replicación al grupo: 0 habilitada, otro valor deshabilitada'),
('GRP_Tablas',              '', '|Ta_Parfisca|MA_CUENTAS|VT_CLIENTES|VT_PROVEEDORES|', 'Tablas replicadas al grupo (en el valor auxiliar)'),
('GRP_Tipos',               '111', NULL, 'Operaciones replicadas al grupo: altas, modificaciones, bajas'),
('GRP_Server',              'sqlite', NULL, 'Servidor de la base del grupo'),
('GRP_Base',                'EMPRESA_GRUPO', NULL, 'Base de datos del grupo'),
('GRP_User',                'EMPRESA_GRUPO', NULL, 'Usuario de la base del grupo');

------------------------------------------------------------------------------
-- Users and menu rights
------------------------------------------------------------------------------

INSERT INTO TA_USUARIOS (nombre, GRUPO, NombreCompleto, Administrador, UNegocio) VALUES
('ADMIN',    'ADMINISTRADORES', 'Administrador del sistema', 1, '1'),
('OPERADOR', 'CONTABLE',        'María Fernández',           0, '2'),
('INVITADO', 'CONSULTAS',       'Usuario de consulta',       0, NULL);

INSERT INTO TA_MENU (Menu, Clave, Nombre, Proceso, Orden) VALUES
('CONTABILIDAD', 'CON010', 'Plan de Cuentas',                  'PlanCuentas.exe', 10),
('CONTABILIDAD', 'CON020', 'Asientos Contables',               'Asientos.exe', 20),
('CONTABILIDAD', 'CON030', 'Parámetros de I.V.A.',             'ParametrosIVA.exe', 30),
('CONTABILIDAD', 'CON040', 'Libros de I.V.A.',                 'LibrosIVA.exe;ParametrosIVA.exe', 40),
('CONTABILIDAD', 'CON050', 'Subdiarios',                       'Subdiarios.exe', 50),
('VENTAS',       'VEN010', 'Facturación',                      'Facturacion.exe', 10),
('VENTAS',       'VEN020', 'Clientes',                         'Clientes.exe', 20),
('COMPRAS',      'COM010', 'Comprobantes de Compra',           'Compras.exe', 10),
('SISTEMA',      'SIS010', 'Usuarios y Permisos',              'Usuarios.exe', 10);

INSERT INTO TA_TAREAS (USUARIO, SISTEMA, TAREA) VALUES
('ADMIN',    'CONTABILIDAD', 'CON010'),
('ADMIN',    'CONTABILIDAD', 'CON020'),
('ADMIN',    'CONTABILIDAD', 'CON030'),
('ADMIN',    'CONTABILIDAD', 'CON040'),
('ADMIN',    'CONTABILIDAD', 'CON050'),
('ADMIN',    'VENTAS',       'VEN010'),
('ADMIN',    'VENTAS',       'VEN020'),
('ADMIN',    'COMPRAS',      'COM010'),
('ADMIN',    'SISTEMA',      'SIS010'),
('OPERADOR', 'CONTABILIDAD', 'CON020'),
('OPERADOR', 'CONTABILIDAD', 'CON040'),
('OPERADOR', 'COMPRAS',      'COM010'),
('INVITADO', 'VENTAS',       'VEN020');

------------------------------------------------------------------------------
-- Points of sale. Their databases are embedded files named DBName in the
-- program's folder ('sqlite:' after the prefix); none exists until created.
------------------------------------------------------------------------------

INSERT INTO V_TA_TPV (CODIGO, Descripcion, Server, DBName, Usuario, Password,
                      UNegocio, CONECTADO, OL_ExceptoPrecios) VALUES
('                   1', 'Sucursal Centro',   'PV01/sqlite:', 'EMPRESA_PV01', 'PV01', '', '1', 1, 0),
('                   2', 'Sucursal Belgrano', 'PV02/sqlite:', 'EMPRESA_PV02', 'PV02', '', '2', 1, 1),
('                   3', 'Depósito Avellaneda', 'PV03/sqlite:', 'EMPRESA_PV03', 'PV03', '', '1', 0, 0);

UPDATE V_TA_TPV SET ULTIMA_DETECCION = '05/12/2026 18:42:10', PEND_TABLAS = 1
 WHERE CODIGO = '                   3';

------------------------------------------------------------------------------
-- Fiscal years, vouchers and subsidiary journals
------------------------------------------------------------------------------

INSERT INTO MV_EJERCICIOS (PERIODO, Descripcion, [Fecha Desde], [fecha hasta], Cerrado, Cancelacion, Cierre) VALUES
(2025, 'Ejercicio 2025', '2025-01-01 00:00:00', '2025-12-31 00:00:00', 1, 1, 1),
(2026, 'Ejercicio 2026', '2026-01-01 00:00:00', '2026-12-31 00:00:00', 0, 0, 0);

-- Subsidiary journals: VE sales, CO purchases, CB collections, PG payments.
INSERT INTO MA_SUBDIARIOSCOMPROBANTES (SUBDIARIO, TC) VALUES
('VE', 'FC'), ('VE', 'NC'), ('VE', 'ND'), ('VE', 'FP'), ('VE', 'NCFP'),
('CO', 'FCC'), ('CO', 'NCC'), ('CO', 'NDC'), ('CO', 'FPC'), ('CO', 'NCCP'),
('CB', 'RC'), ('CB', 'CBFP'),
('PG', 'OP'), ('PG', 'PGFP');

INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION, ModificaNumeracion, Letras,
    A_ULTIMO_NRO, A_NRO_DESDE, A_NRO_HASTA, B_ULTIMO_NRO, B_NRO_DESDE, B_NRO_HASTA) VALUES
('  FC',  'Factura',                  0, 'AB',  1527, 1, 99999999, 8744, 1, 99999999),
('  NC',  'Nota de crédito',          0, 'AB',   212, 1, 99999999,  301, 1, 99999999),
('  ND',  'Nota de débito',           0, 'AB',    45, 1, 99999999,   17, 1, 99999999),
(' FCC', 'Factura de compra',        1, 'ABC',    0, 0, 0, 0, 0, 0),
(' NCC', 'Nota de crédito de compra', 1, 'ABC',   0, 0, 0, 0, 0, 0),
(' NDC', 'Nota de débito de compra', 1, 'ABC',    0, 0, 0, 0, 0, 0),
('  RC',  'Recibo',                   0, 'X',      0, 0, 0, 0, 0, 0),
('  OP',  'Orden de pago',            0, 'X',      0, 0, 0, 0, 0, 0),
(' LIQ', 'Liquidación de tarjeta',   1, 'A',      0, 0, 0, 0, 0, 0);

UPDATE TA_COMPROBANTES SET X_ULTIMO_NRO = 3318, X_NRO_DESDE = 1, X_NRO_HASTA = 99999999
 WHERE CODIGO = '  RC';
UPDATE TA_COMPROBANTES SET X_ULTIMO_NRO = 1904, X_NRO_DESDE = 1, X_NRO_HASTA = 99999999
 WHERE CODIGO = '  OP';

INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, UNEGOCIO, Descripcion,
    A_SUC_DEFAULT, A_ULTIMO_NRO, B_SUC_DEFAULT, B_ULTIMO_NRO, X_SUC_DEFAULT, X_ULTIMO_NRO) VALUES
('  FC', 1, '   1', 'Facturas Sucursal Centro',   1, 1527, 1, 8744, 0, 0),
('  FC', 2, '   2', 'Facturas Sucursal Belgrano', 2,  388, 2, 5120, 0, 0),
('  NC', 1, '   1', 'Notas de crédito Centro',    1,  212, 1,  301, 0, 0),
('  ND', 1, '   1', 'Notas de débito Centro',     1,   45, 1,   17, 0, 0),
('  RC', 1, '   1', 'Recibos',                    0,    0, 0,    0, 1, 3318),
('  OP', 1, '   1', 'Órdenes de pago',            0,    0, 0,    0, 1, 1904);

------------------------------------------------------------------------------
-- Customers, suppliers, articles and auxiliary tables
------------------------------------------------------------------------------

INSERT INTO VT_CLIENTES (Codigo, Razon_Social, CUIT, CondIva, Direccion, Localidad, Provincia, Cuenta) VALUES
('C0001', 'Supermercados La Estrella S.R.L.', '30-70811223-4', 1, 'Av. Rivadavia 5120', 'CABA', 'Ciudad de Buenos Aires', '1.1.03.01'),
('C0002', 'Almacén Don Pedro',                '20-18456789-3', 4, 'Calle 7 N° 1234', 'La Plata', 'Buenos Aires', '1.1.03.01'),
('C0003', 'Ferretería El Tornillo S.A.',      '30-65432198-7', 1, 'Av. Mitre 890', 'Avellaneda', 'Buenos Aires', '1.1.03.01'),
('C0004', 'Consumidor Final',                 NULL,            5, NULL, NULL, NULL, '1.1.03.01'),
('C0005', 'Distribuidora Norte S.A.',         '30-71002003-9', 1, 'Ruta 9 km 320', 'Rosario', 'Santa Fe', '1.1.03.01');

INSERT INTO VT_PROVEEDORES (Codigo, Razon_Social, CUIT, CondIva, Direccion, Localidad, Provincia, Cuenta) VALUES
('P0001', 'Alimentos del Plata S.A.',       '30-50012345-6', 1, 'Av. Belgrano 1550', 'CABA', 'Ciudad de Buenos Aires', '2.1.01.01'),
('P0002', 'Papelera Quilmes S.R.L.',        '30-68965432-1', 1, 'Av. Calchaquí 3300', 'Quilmes', 'Buenos Aires', '2.1.01.01'),
('P0003', 'Transportes Rápido Sur S.A.',    '30-70123987-5', 1, 'Colectora Este 450', 'Lanús', 'Buenos Aires', '2.1.01.06'),
('P0004', 'Estudio Contable Gómez y Asoc.', '30-71555666-2', 1, 'Tucumán 1020 piso 3', 'CABA', 'Ciudad de Buenos Aires', '2.1.01.01');

INSERT INTO TA_CCOSTO (CODIGO, Descripcion) VALUES
('1',   'Administración'),
('11',  'Contaduría'),
('12',  'Sistemas'),
('2',   'Comercial'),
('21',  'Ventas mayoristas'),
('22',  'Ventas minoristas'),
('3',   'Logística'),
('31',  'Depósito Avellaneda');

INSERT INTO V_TA_FAMILIAS (IdFamilia, Descripcion, Confidencial) VALUES
('01',   'Almacén', 0),
('0101', 'Aceites y aderezos', 0),
('0102', 'Conservas', 0),
('0103', 'Harinas y pastas', 0),
('02',   'Bebidas', 0),
('0201', 'Gaseosas', 0),
('0202', 'Vinos', 0),
('03',   'Limpieza', 0),
('0301', 'Detergentes', 0),
('99',   'Artículos en desarrollo', 1);

INSERT INTO V_TA_DEPOSITO (IdDeposito, Descripcion, UnidadNegocio, Confidencial) VALUES
('1', 'Depósito Central Avellaneda', '1', 0),
('2', 'Sucursal Centro',             '1', 0),
('3', 'Sucursal Belgrano',           '2', 0),
('9', 'Mercadería en custodia',      '1', 1);

INSERT INTO V_TA_CAJAS (IDCajas, Descripcion, Cuenta, UNegocio, Confidencial) VALUES
('1', 'Caja Sucursal Centro',   '1.1.01.01', '1', 0),
('2', 'Caja Sucursal Belgrano', '1.1.01.01', '2', 0),
('3', 'Fondo fijo administración', '1.1.01.03', '1', 0),
('9', 'Caja fuerte dirección',  '1.1.01.15', '1', 1);

INSERT INTO MA_POSICIONES (IDPOSICION, Descripcion) VALUES
('1509',       'Aceite de oliva y sus fracciones'),
('1509.10',    'Aceite de oliva virgen'),
('1509.10.00', 'Aceite de oliva virgen, en envases de hasta 5 litros'),
('2202',       'Agua y bebidas no alcohólicas'),
('2202.10',    'Agua, incluidas el agua mineral y la gaseada, con azúcar');

INSERT INTO V_MA_ARTICULOS (IDARTICULO, Descripcion, IdFamilia, IdUnidad, PUNTOPEDIDO, SUSPENDIDO, TasaIva,
                            PRECIO1, PRECIO2, PRECIO3, PRECIO4) VALUES
('                     1001', 'Aceite de girasol 1,5 l',       '0101', 'UN', 120, 0, 21,   2450.00,  2890.00,  2750.00,  3010.00),
('                     1002', 'Aceite de oliva extra virgen 500 ml', '0101', 'UN', 0, 0, 21, 8900.00, 10500.00, 9990.00, 10900.00),
('                     1010', 'Tomate perita en lata 400 g',   '0102', 'UN', 200, 0, 21,    980.00,  1150.00,  1090.00,  1190.00),
('                     1020', 'Harina 0000 1 kg',              '0103', 'UN', 300, 0, 10.5,  890.00,  1050.00,   999.00,  1090.00),
('                     1021', 'Fideos tallarines 500 g',       '0103', 'UN', 150, 0, 10.5, 1250.00,  1480.00,  1399.00,  1520.00),
('                     2001', 'Gaseosa cola 2,25 l',           '0201', 'UN', 100, 0, 21,   2100.00,  2600.00,  2450.00,  2700.00),
('                     2010', 'Vino tinto Malbec 750 ml',      '0202', 'UN', 48,  0, 21,   5200.00,  6400.00,  6100.00,  6650.00),
('                     3001', 'Detergente concentrado 750 ml', '0301', 'UN', 0,   0, 21,   1650.00,  1990.00,  1890.00,  2050.00),
('                     3002', 'Lavandina 2 l',                 '0301', 'UN', 60,  1, 21,    890.00,  1090.00,  1020.00,  1120.00);

INSERT INTO S_MA_STOCK (IDARTICULO, IdDeposito, Stock) VALUES
('                     1001', '1', 340), ('                     1001', '2', 25),
('                     1002', '1', 60),
('                     1010', '1', 150), ('                     1010', '3', 12),
('                     1020', '1', 410),
('                     1021', '1', 150),
('                     2001', '1', 80),  ('                     2001', '2', 36),
('                     3001', '1', 0);

INSERT INTO V_MA_PRECIOSCAB (IDLISTA, TIPOLISTA, Descripcion) VALUES
('1', 'V', 'Mayorista'),
('2', 'V', 'Minorista');

INSERT INTO V_MA_PRECIOS (IDLISTA, TipoLista, IDARTICULO, Precio)
SELECT '1', 'V', IDARTICULO, PRECIO1 FROM V_MA_ARTICULOS
UNION ALL
SELECT '2', 'V', IDARTICULO, PRECIO2 FROM V_MA_ARTICULOS;

INSERT INTO MA_BIENES (CODIGO, Descripcion, Cuenta, FechaAlta, ValorOrigen, VidaUtil) VALUES
(1, 'Utilitario Renault Kangoo AB123CD',  '1.2.02.08', '2023-03-15 00:00:00', 18500000.00, 5),
(2, 'Autoelevador eléctrico 2 t',         '1.2.02.06', '2024-06-01 00:00:00', 32000000.00, 10),
(3, 'Servidor de base de datos',          '1.2.02.12', '2025-02-10 00:00:00',  4200000.00, 3),
(4, 'Mobiliario de oficina administración', '1.2.02.10', '2025-08-20 00:00:00', 2750000.00, 10),
(5, 'Notebooks equipo de ventas (6)',     '1.2.02.12', '2026-01-22 00:00:00',  7800000.00, 3);

INSERT INTO MA_BIENES_novedades (CODIGO, ID, Fecha, Descripcion, Importe) VALUES
(1, 1, '2024-11-05 00:00:00', 'Cambio de motor', 2300000.00),
(1, 2, '2025-09-12 00:00:00', 'Revalúo por ajuste por inflación', 6100000.00),
(2, 1, '2025-12-31 00:00:00', 'Revalúo por ajuste por inflación', 9800000.00);

------------------------------------------------------------------------------
-- Journal. Each entry balances; purchases, sales, collections and payments
-- sit in their subsidiary journals, the rest in the general journal ('').
------------------------------------------------------------------------------

INSERT INTO MV_ASIENTOS (PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], TIPO_REG, SECUENCIA, FECHA,
    CUENTA, [DEBE-HABER], Importe, Detalle, TC, SUCURSAL, NUMERO, LETRA, CABCUENTA, Cabimporte,
    CCOSTO, UNEGOCIO, Usuario, FECHAHORA_GRABACION) VALUES
-- 2025: a sale, a purchase and the December payroll.
(2025, 11, 1, 'VE', 1, '2025-11-14 00:00:00', '1.1.03.01', 'D', 968000.00, 'Supermercados La Estrella S.R.L.', '  FC', '0001', '00001490', 'A', 'C0001', 968000.00, '21', '   1', 'ADMIN', '2025-11-14 10:12:00'),
(2025, 11, 1, 'VE', 2, '2025-11-14 00:00:00', '4.1.01.01', 'H', 800000.00, 'Supermercados La Estrella S.R.L.', '  FC', '0001', '00001490', 'A', 'C0001', 968000.00, '21', '   1', 'ADMIN', '2025-11-14 10:12:00'),
(2025, 11, 1, 'VE', 3, '2025-11-14 00:00:00', '2.1.04.01', 'H', 168000.00, 'Supermercados La Estrella S.R.L.', '  FC', '0001', '00001490', 'A', 'C0001', 968000.00, '21', '   1', 'ADMIN', '2025-11-14 10:12:00'),
(2025, 12, 1, 'CO', 1, '2025-12-03 00:00:00', '5.1.01.01', 'D', 1500000.00, 'Alimentos del Plata S.A.', ' FCC', '0004', '00023871', 'A', 'P0001', 1860000.00, NULL, '   1', 'ADMIN', '2025-12-03 16:40:00'),
(2025, 12, 1, 'CO', 2, '2025-12-03 00:00:00', '1.1.04.01', 'D', 315000.00,  'Alimentos del Plata S.A.', ' FCC', '0004', '00023871', 'A', 'P0001', 1860000.00, NULL, '   1', 'ADMIN', '2025-12-03 16:40:00'),
(2025, 12, 1, 'CO', 3, '2025-12-03 00:00:00', '1.1.04.07', 'D', 45000.00,   'Alimentos del Plata S.A.', ' FCC', '0004', '00023871', 'A', 'P0001', 1860000.00, NULL, '   1', 'ADMIN', '2025-12-03 16:40:00'),
(2025, 12, 1, 'CO', 4, '2025-12-03 00:00:00', '2.1.01.01', 'H', 1860000.00, 'Alimentos del Plata S.A.', ' FCC', '0004', '00023871', 'A', 'P0001', 1860000.00, NULL, '   1', 'ADMIN', '2025-12-03 16:40:00'),
(2025, 12, 1, '',   1, '2025-12-31 00:00:00', '5.3.01.01', 'D', 4200000.00, 'Sueldos diciembre 2025', '', '', '', '', NULL, NULL, '1', '   1', 'ADMIN', '2026-01-05 09:00:00'),
(2025, 12, 1, '',   2, '2025-12-31 00:00:00', '5.3.01.02', 'D', 1008000.00, 'Sueldos diciembre 2025', '', '', '', '', NULL, NULL, '1', '   1', 'ADMIN', '2026-01-05 09:00:00'),
(2025, 12, 1, '',   3, '2025-12-31 00:00:00', '2.1.03.01', 'H', 3486000.00, 'Sueldos diciembre 2025', '', '', '', '', NULL, NULL, '1', '   1', 'ADMIN', '2026-01-05 09:00:00'),
(2025, 12, 1, '',   4, '2025-12-31 00:00:00', '2.1.03.04', 'H', 1722000.00, 'Sueldos diciembre 2025', '', '', '', '', NULL, NULL, '1', '   1', 'ADMIN', '2026-01-05 09:00:00'),
-- 2026: opening entry.
(2026, 1, 1, '', 1, '2026-01-01 00:00:00', '1.1.01.01', 'D', 850000.00,   'Asiento de apertura', '', '', '', '', NULL, NULL, NULL, '   1', 'ADMIN', '2026-01-02 08:30:00'),
(2026, 1, 1, '', 2, '2026-01-01 00:00:00', '1.1.01.08', 'D', 12400000.00, 'Asiento de apertura', '', '', '', '', NULL, NULL, NULL, '   1', 'ADMIN', '2026-01-02 08:30:00'),
(2026, 1, 1, '', 3, '2026-01-01 00:00:00', '1.1.03.01', 'D', 6850000.00,  'Asiento de apertura', '', '', '', '', NULL, NULL, NULL, '   1', 'ADMIN', '2026-01-02 08:30:00'),
(2026, 1, 1, '', 4, '2026-01-01 00:00:00', '1.1.06.01', 'D', 21300000.00, 'Asiento de apertura', '', '', '', '', NULL, NULL, NULL, '   1', 'ADMIN', '2026-01-02 08:30:00'),
(2026, 1, 1, '', 5, '2026-01-01 00:00:00', '1.2.02.08', 'D', 18500000.00, 'Asiento de apertura', '', '', '', '', NULL, NULL, NULL, '   1', 'ADMIN', '2026-01-02 08:30:00'),
(2026, 1, 1, '', 6, '2026-01-01 00:00:00', '2.1.01.01', 'H', 9750000.00,  'Asiento de apertura', '', '', '', '', NULL, NULL, NULL, '   1', 'ADMIN', '2026-01-02 08:30:00'),
(2026, 1, 1, '', 7, '2026-01-01 00:00:00', '3.1.01.01', 'H', 30000000.00, 'Asiento de apertura', '', '', '', '', NULL, NULL, NULL, '   1', 'ADMIN', '2026-01-02 08:30:00'),
(2026, 1, 1, '', 8, '2026-01-01 00:00:00', '3.3.01.01', 'H', 20150000.00, 'Asiento de apertura', '', '', '', '', NULL, NULL, NULL, '   1', 'ADMIN', '2026-01-02 08:30:00'),
-- 2026: purchase with VAT at 21% and 10.5% and perceptions of VAT and IIBB.
(2026, 3, 1, 'CO', 1, '2026-03-09 00:00:00', '5.1.01.01', 'D', 2000000.00, 'Alimentos del Plata S.A.', ' FCC', '0004', '00025102', 'A', 'P0001', 2467500.00, NULL, '   1', 'OPERADOR', '2026-03-09 11:05:00'),
(2026, 3, 1, 'CO', 2, '2026-03-09 00:00:00', '1.1.04.01', 'D', 315000.00,  'Alimentos del Plata S.A.', ' FCC', '0004', '00025102', 'A', 'P0001', 2467500.00, NULL, '   1', 'OPERADOR', '2026-03-09 11:05:00'),
(2026, 3, 1, 'CO', 3, '2026-03-09 00:00:00', '1.1.04.02', 'D', 52500.00,   'Alimentos del Plata S.A.', ' FCC', '0004', '00025102', 'A', 'P0001', 2467500.00, NULL, '   1', 'OPERADOR', '2026-03-09 11:05:00'),
(2026, 3, 1, 'CO', 4, '2026-03-09 00:00:00', '1.1.04.07', 'D', 60000.00,   'Alimentos del Plata S.A.', ' FCC', '0004', '00025102', 'A', 'P0001', 2467500.00, NULL, '   1', 'OPERADOR', '2026-03-09 11:05:00'),
(2026, 3, 1, 'CO', 5, '2026-03-09 00:00:00', '1.1.04.12', 'D', 40000.00,   'Alimentos del Plata S.A.', ' FCC', '0004', '00025102', 'A', 'P0001', 2467500.00, NULL, '   1', 'OPERADOR', '2026-03-09 11:05:00'),
(2026, 3, 1, 'CO', 6, '2026-03-09 00:00:00', '2.1.01.01', 'H', 2467500.00, 'Alimentos del Plata S.A.', ' FCC', '0004', '00025102', 'A', 'P0001', 2467500.00, NULL, '   1', 'OPERADOR', '2026-03-09 11:05:00'),
-- 2026: sale with a discount, internal taxes and a perception of IIBB.
(2026, 3, 1, 'VE', 1, '2026-03-17 00:00:00', '1.1.03.01', 'D', 1285400.00, 'Ferretería El Tornillo S.A.', '  FC', '0001', '00001527', 'A', 'C0003', 1285400.00, '21', '   1', 'OPERADOR', '2026-03-17 15:20:00'),
(2026, 3, 1, 'VE', 2, '2026-03-17 00:00:00', '5.2.01.07', 'D', 50000.00,   'Ferretería El Tornillo S.A.', '  FC', '0001', '00001527', 'A', 'C0003', 1285400.00, '21', '   1', 'OPERADOR', '2026-03-17 15:20:00'),
(2026, 3, 1, 'VE', 3, '2026-03-17 00:00:00', '4.1.01.01', 'H', 1000000.00, 'Ferretería El Tornillo S.A.', '  FC', '0001', '00001527', 'A', 'C0003', 1285400.00, '21', '   1', 'OPERADOR', '2026-03-17 15:20:00'),
(2026, 3, 1, 'VE', 4, '2026-03-17 00:00:00', '2.1.04.01', 'H', 199500.00,  'Ferretería El Tornillo S.A.', '  FC', '0001', '00001527', 'A', 'C0003', 1285400.00, '21', '   1', 'OPERADOR', '2026-03-17 15:20:00'),
(2026, 3, 1, 'VE', 5, '2026-03-17 00:00:00', '2.1.04.16', 'H', 80000.00,   'Ferretería El Tornillo S.A.', '  FC', '0001', '00001527', 'A', 'C0003', 1285400.00, '21', '   1', 'OPERADOR', '2026-03-17 15:20:00'),
(2026, 3, 1, 'VE', 6, '2026-03-17 00:00:00', '2.1.04.09', 'H', 55900.00,   'Ferretería El Tornillo S.A.', '  FC', '0001', '00001527', 'A', 'C0003', 1285400.00, '21', '   1', 'OPERADOR', '2026-03-17 15:20:00'),
-- 2026: collection of that invoice, less withholdings of VAT, IIBB and income tax.
(2026, 4, 1, 'CB', 1, '2026-04-16 00:00:00', '1.1.01.08', 'D', 1225400.00, 'Ferretería El Tornillo S.A.', '  RC', '0001', '00003318', 'X', 'C0003', 1285400.00, NULL, '   1', 'OPERADOR', '2026-04-16 12:00:00'),
(2026, 4, 1, 'CB', 2, '2026-04-16 00:00:00', '1.1.04.09', 'D', 20000.00,   'Ferretería El Tornillo S.A.', '  RC', '0001', '00003318', 'X', 'C0003', 1285400.00, NULL, '   1', 'OPERADOR', '2026-04-16 12:00:00'),
(2026, 4, 1, 'CB', 3, '2026-04-16 00:00:00', '1.1.04.13', 'D', 25000.00,   'Ferretería El Tornillo S.A.', '  RC', '0001', '00003318', 'X', 'C0003', 1285400.00, NULL, '   1', 'OPERADOR', '2026-04-16 12:00:00'),
(2026, 4, 1, 'CB', 4, '2026-04-16 00:00:00', '1.1.04.17', 'D', 15000.00,   'Ferretería El Tornillo S.A.', '  RC', '0001', '00003318', 'X', 'C0003', 1285400.00, NULL, '   1', 'OPERADOR', '2026-04-16 12:00:00'),
(2026, 4, 1, 'CB', 5, '2026-04-16 00:00:00', '1.1.03.01', 'H', 1285400.00, 'Ferretería El Tornillo S.A.', '  RC', '0001', '00003318', 'X', 'C0003', 1285400.00, NULL, '   1', 'OPERADOR', '2026-04-16 12:00:00'),
-- 2026: payment of the purchase, withholding income tax and IIBB.
(2026, 4, 1, 'PG', 1, '2026-04-08 00:00:00', '2.1.01.01', 'D', 2467500.00, 'Alimentos del Plata S.A.', '  OP', '0001', '00001904', 'X', 'P0001', 2467500.00, NULL, '   1', 'OPERADOR', '2026-04-08 10:30:00'),
(2026, 4, 1, 'PG', 2, '2026-04-08 00:00:00', '1.1.01.08', 'H', 2391700.00, 'Alimentos del Plata S.A.', '  OP', '0001', '00001904', 'X', 'P0001', 2467500.00, NULL, '   1', 'OPERADOR', '2026-04-08 10:30:00'),
(2026, 4, 1, 'PG', 3, '2026-04-08 00:00:00', '2.1.04.13', 'H', 45800.00,   'Alimentos del Plata S.A.', '  OP', '0001', '00001904', 'X', 'P0001', 2467500.00, NULL, '   1', 'OPERADOR', '2026-04-08 10:30:00'),
(2026, 4, 1, 'PG', 4, '2026-04-08 00:00:00', '2.1.04.10', 'H', 30000.00,   'Alimentos del Plata S.A.', '  OP', '0001', '00001904', 'X', 'P0001', 2467500.00, NULL, '   1', 'OPERADOR', '2026-04-08 10:30:00'),
-- 2026: March VAT position: debit less credit, perceptions and withholdings.
(2026, 4, 1, '', 1, '2026-04-20 00:00:00', '2.1.04.01', 'D', 199500.00,  'Posición IVA marzo 2026', '', '', '', '', NULL, NULL, '11', '   1', 'ADMIN', '2026-04-20 17:45:00'),
(2026, 4, 1, '', 2, '2026-04-20 00:00:00', '1.1.04.01', 'H', 315000.00,  'Posición IVA marzo 2026', '', '', '', '', NULL, NULL, '11', '   1', 'ADMIN', '2026-04-20 17:45:00'),
(2026, 4, 1, '', 3, '2026-04-20 00:00:00', '1.1.04.02', 'H', 52500.00,   'Posición IVA marzo 2026', '', '', '', '', NULL, NULL, '11', '   1', 'ADMIN', '2026-04-20 17:45:00'),
(2026, 4, 1, '', 4, '2026-04-20 00:00:00', '1.1.04.10', 'D', 168000.00,  'Posición IVA marzo 2026', '', '', '', '', NULL, NULL, '11', '   1', 'ADMIN', '2026-04-20 17:45:00'),
-- 2026: management pay (hidden from non-administrators with its whole entry).
(2026, 6, 1, '', 1, '2026-06-30 00:00:00', '5.3.01.07', 'D', 3600000.00, 'Sueldos de gerencia junio 2026', '', '', '', '', NULL, NULL, '1', '   1', 'ADMIN', '2026-07-03 09:15:00'),
(2026, 6, 1, '', 2, '2026-06-30 00:00:00', '5.3.01.08', 'D', 2500000.00, 'Honorarios directorio junio 2026', '', '', '', '', NULL, NULL, '1', '   1', 'ADMIN', '2026-07-03 09:15:00'),
(2026, 6, 1, '', 3, '2026-06-30 00:00:00', '2.1.03.01', 'H', 3600000.00, 'Sueldos de gerencia junio 2026', '', '', '', '', NULL, NULL, '1', '   1', 'ADMIN', '2026-07-03 09:15:00'),
(2026, 6, 1, '', 4, '2026-06-30 00:00:00', '2.1.03.10', 'H', 2500000.00, 'Honorarios directorio junio 2026', '', '', '', '', NULL, NULL, '1', '   1', 'ADMIN', '2026-07-03 09:15:00'),
-- 2026: staff payroll of June.
(2026, 6, 2, '', 1, '2026-06-30 00:00:00', '5.3.01.01', 'D', 5100000.00, 'Sueldos junio 2026', '', '', '', '', NULL, NULL, '1', '   1', 'ADMIN', '2026-07-03 09:20:00'),
(2026, 6, 2, '', 2, '2026-06-30 00:00:00', '5.3.01.02', 'D', 1224000.00, 'Sueldos junio 2026', '', '', '', '', NULL, NULL, '1', '   1', 'ADMIN', '2026-07-03 09:20:00'),
(2026, 6, 2, '', 3, '2026-06-30 00:00:00', '2.1.03.01', 'H', 4233000.00, 'Sueldos junio 2026', '', '', '', '', NULL, NULL, '1', '   1', 'ADMIN', '2026-07-03 09:20:00'),
(2026, 6, 2, '', 4, '2026-06-30 00:00:00', '2.1.03.04', 'H', 2091000.00, 'Sueldos junio 2026', '', '', '', '', NULL, NULL, '1', '   1', 'ADMIN', '2026-07-03 09:20:00');

-- 2025 inflation adjustment of fixed assets, up to the year end.
INSERT INTO MV_ASIENTOS (PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], TIPO_REG, SECUENCIA, FECHA,
    CUENTA, [DEBE-HABER], Importe, Detalle, EsAjuste, Ajuste_Hasta, UNEGOCIO, Usuario, FECHAHORA_GRABACION) VALUES
(2025, 12, 2, '', 1, '2025-12-31 00:00:00', '1.2.02.08', 'D', 6100000.00, 'Ajuste por inflación 2025', 1, '2025-12-31 00:00:00', '   1', 'ADMIN', '2026-02-10 11:00:00'),
(2025, 12, 2, '', 2, '2025-12-31 00:00:00', '1.2.02.06', 'D', 9800000.00, 'Ajuste por inflación 2025', 1, '2025-12-31 00:00:00', '   1', 'ADMIN', '2026-02-10 11:00:00'),
(2025, 12, 2, '', 3, '2025-12-31 00:00:00', '4.2.01.07', 'H', 15900000.00, 'Ajuste por inflación 2025', 1, '2025-12-31 00:00:00', '   1', 'ADMIN', '2026-02-10 11:00:00');

-- A monthly summary entry of the sales journal, and one that was reversed.
INSERT INTO MV_CONTROL_AS_RES (ID, SUBDIARIO, PERIODO, FECHA_DESDE, Fecha_Hasta, Anulado) VALUES
(1, 'VE', 2026, '2026-01-01 00:00:00', '2026-01-31 00:00:00', 0),
(2, 'VE', 2026, '2026-02-01 00:00:00', '2026-02-28 00:00:00', 1);

------------------------------------------------------------------------------
-- Accounting-entry services: customers of the VAT conditions not yet present
-- (1 registered, 2 unregistered, 3 not liable, 4 exempt, 5 final consumer,
-- 6 simplified regime, 7 not categorised), so every letter of a sales voucher
-- has a customer; and the current fiscal year's inflation adjustment of the
-- first half, the adjustment entry the current year reports.
------------------------------------------------------------------------------

INSERT INTO VT_CLIENTES (Codigo, Razon_Social, CUIT, CondIva, Direccion, Localidad, Provincia, Cuenta) VALUES
('C0006', 'Taller Mecánico Los Hermanos',     '20-22334455-6', 2, 'Av. San Martín 2210', 'Morón', 'Buenos Aires', '1.1.03.01'),
('C0007', 'Cooperadora Escuela N° 14',        '30-68112233-0', 3, 'Belgrano 455', 'Quilmes', 'Buenos Aires', '1.1.03.01'),
('C0008', 'Kiosco La Esquina',                '27-30111222-4', 6, 'Av. Pavón 1802', 'Lanús', 'Buenos Aires', '1.1.03.01'),
('C0009', 'Feria Franca San Telmo',           NULL,            7, 'Defensa 1100', 'CABA', 'Ciudad de Buenos Aires', '1.1.03.01');

INSERT INTO MV_ASIENTOS (PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], TIPO_REG, SECUENCIA, FECHA,
    CUENTA, [DEBE-HABER], Importe, Detalle, EsAjuste, Ajuste_Hasta, UNEGOCIO, Usuario, FECHAHORA_GRABACION) VALUES
(2026, 7, 1, '', 1, '2026-07-31 00:00:00', '1.2.02.08', 'D', 2400000.00, 'Ajuste por inflación primer semestre 2026', 1, '2026-06-30 00:00:00', '   1', 'ADMIN', '2026-08-04 10:00:00'),
(2026, 7, 1, '', 2, '2026-07-31 00:00:00', '1.2.02.06', 'D', 3100000.00, 'Ajuste por inflación primer semestre 2026', 1, '2026-06-30 00:00:00', '   1', 'ADMIN', '2026-08-04 10:00:00'),
(2026, 7, 1, '', 3, '2026-07-31 00:00:00', '4.2.01.07', 'H', 5500000.00, 'Ajuste por inflación primer semestre 2026', 1, '2026-06-30 00:00:00', '   1', 'ADMIN', '2026-08-04 10:00:00');

-- Daily totals follow from the journal.
INSERT INTO AC_CUENTASDIARIO (CUENTA, FECHA, UNEGOCIO, DEBE, HABER)
SELECT CUENTA, FECHA, COALESCE(UNEGOCIO, ''),
       SUM(CASE WHEN [DEBE-HABER] = 'D' THEN Importe ELSE 0 END),
       SUM(CASE WHEN [DEBE-HABER] = 'H' THEN Importe ELSE 0 END)
  FROM MV_ASIENTOS GROUP BY CUENTA, FECHA, COALESCE(UNEGOCIO, '');

INSERT INTO AC_CUENTASDIARIO_CCOSTO (CUENTA, CCOSTO, FECHA, UNEGOCIO, DEBE, HABER)
SELECT CUENTA, CCOSTO, FECHA, COALESCE(UNEGOCIO, ''),
       SUM(CASE WHEN [DEBE-HABER] = 'D' THEN Importe ELSE 0 END),
       SUM(CASE WHEN [DEBE-HABER] = 'H' THEN Importe ELSE 0 END)
  FROM MV_ASIENTOS WHERE CCOSTO IS NOT NULL
 GROUP BY CUENTA, CCOSTO, FECHA, COALESCE(UNEGOCIO, '');

------------------------------------------------------------------------------
-- Subsidiary-journal report and journal checks: the purchases journal (CO) of
-- July 2026 with two summary entries posted to the general journal
-- (ESRESUMEN = 1): the first half of the month, and the second half, which was
-- reversed by a counter-entry (its control row Anulado). One purchase return
-- has more credit than debit lines, so the report pairs it headed by the
-- credit side. A change of the sales team's notebooks.
------------------------------------------------------------------------------

INSERT INTO MV_ASIENTOS (PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], TIPO_REG, SECUENCIA, FECHA,
    CUENTA, [DEBE-HABER], Importe, Detalle, TC, SUCURSAL, NUMERO, LETRA, CABCUENTA, Cabimporte,
    CCOSTO, UNEGOCIO, Usuario, FECHAHORA_GRABACION) VALUES
(2026, 7, 1, 'CO', 1, '2026-07-03 00:00:00', '5.1.01.01', 'D', 3000000.00, 'Alimentos del Plata S.A.', ' FCC', '0004', '00026011', 'A', 'P0001', 3780000.00, NULL, '   1', 'OPERADOR', '2026-07-03 09:40:00'),
(2026, 7, 1, 'CO', 2, '2026-07-03 00:00:00', '1.1.04.01', 'D', 630000.00,  'Alimentos del Plata S.A.', ' FCC', '0004', '00026011', 'A', 'P0001', 3780000.00, NULL, '   1', 'OPERADOR', '2026-07-03 09:40:00'),
(2026, 7, 1, 'CO', 3, '2026-07-03 00:00:00', '1.1.04.07', 'D', 90000.00,   'Alimentos del Plata S.A.', ' FCC', '0004', '00026011', 'A', 'P0001', 3780000.00, NULL, '   1', 'OPERADOR', '2026-07-03 09:40:00'),
(2026, 7, 1, 'CO', 4, '2026-07-03 00:00:00', '1.1.04.12', 'D', 60000.00,   'Alimentos del Plata S.A.', ' FCC', '0004', '00026011', 'A', 'P0001', 3780000.00, NULL, '   1', 'OPERADOR', '2026-07-03 09:40:00'),
(2026, 7, 1, 'CO', 5, '2026-07-03 00:00:00', '2.1.01.01', 'H', 3780000.00, 'Alimentos del Plata S.A.', ' FCC', '0004', '00026011', 'A', 'P0001', 3780000.00, NULL, '   1', 'OPERADOR', '2026-07-03 09:40:00'),
(2026, 7, 2, 'CO', 1, '2026-07-08 00:00:00', '5.1.01.03', 'D', 850000.00,  'Papelera Quilmes S.R.L.', ' FCC', '0002', '00004518', 'A', 'P0002', 1028500.00, NULL, '   1', 'OPERADOR', '2026-07-08 11:15:00'),
(2026, 7, 2, 'CO', 2, '2026-07-08 00:00:00', '1.1.04.01', 'D', 178500.00,  'Papelera Quilmes S.R.L.', ' FCC', '0002', '00004518', 'A', 'P0002', 1028500.00, NULL, '   1', 'OPERADOR', '2026-07-08 11:15:00'),
(2026, 7, 2, 'CO', 3, '2026-07-08 00:00:00', '2.1.01.01', 'H', 1028500.00, 'Papelera Quilmes S.R.L.', ' FCC', '0002', '00004518', 'A', 'P0002', 1028500.00, NULL, '   1', 'OPERADOR', '2026-07-08 11:15:00'),
(2026, 7, 3, 'CO', 1, '2026-07-10 00:00:00', '5.1.01.04', 'D', 420000.00,  'Transportes Rápido Sur S.A.', ' FCC', '0003', '00011872', 'A', 'P0003', 508200.00, NULL, '   1', 'OPERADOR', '2026-07-10 16:05:00'),
(2026, 7, 3, 'CO', 2, '2026-07-10 00:00:00', '1.1.04.01', 'D', 88200.00,   'Transportes Rápido Sur S.A.', ' FCC', '0003', '00011872', 'A', 'P0003', 508200.00, NULL, '   1', 'OPERADOR', '2026-07-10 16:05:00'),
(2026, 7, 3, 'CO', 3, '2026-07-10 00:00:00', '2.1.01.06', 'H', 508200.00,  'Transportes Rápido Sur S.A.', ' FCC', '0003', '00011872', 'A', 'P0003', 508200.00, NULL, '   1', 'OPERADOR', '2026-07-10 16:05:00'),
(2026, 7, 4, 'CO', 1, '2026-07-15 00:00:00', '2.1.01.01', 'D', 242000.00,  'Alimentos del Plata S.A. - devolución', ' NCC', '0004', '00000731', 'A', 'P0001', 242000.00, NULL, '   1', 'OPERADOR', '2026-07-15 10:30:00'),
(2026, 7, 4, 'CO', 2, '2026-07-15 00:00:00', '5.1.01.06', 'H', 200000.00,  'Alimentos del Plata S.A. - devolución', ' NCC', '0004', '00000731', 'A', 'P0001', 242000.00, NULL, '   1', 'OPERADOR', '2026-07-15 10:30:00'),
(2026, 7, 4, 'CO', 3, '2026-07-15 00:00:00', '1.1.04.01', 'H', 42000.00,   'Alimentos del Plata S.A. - devolución', ' NCC', '0004', '00000731', 'A', 'P0001', 242000.00, NULL, '   1', 'OPERADOR', '2026-07-15 10:30:00'),
(2026, 7, 5, 'CO', 1, '2026-07-20 00:00:00', '5.3.02.01', 'D', 500000.00,  'Estudio Contable Gómez y Asoc.', ' FCC', '0001', '00000982', 'A', 'P0004', 605000.00, '11', '   1', 'OPERADOR', '2026-07-20 12:50:00'),
(2026, 7, 5, 'CO', 2, '2026-07-20 00:00:00', '1.1.04.01', 'D', 105000.00,  'Estudio Contable Gómez y Asoc.', ' FCC', '0001', '00000982', 'A', 'P0004', 605000.00, '11', '   1', 'OPERADOR', '2026-07-20 12:50:00'),
(2026, 7, 5, 'CO', 3, '2026-07-20 00:00:00', '2.1.01.01', 'H', 575000.00,  'Estudio Contable Gómez y Asoc.', ' FCC', '0001', '00000982', 'A', 'P0004', 605000.00, '11', '   1', 'OPERADOR', '2026-07-20 12:50:00'),
(2026, 7, 5, 'CO', 4, '2026-07-20 00:00:00', '2.1.04.13', 'H', 30000.00,   'Estudio Contable Gómez y Asoc.', ' FCC', '0001', '00000982', 'A', 'P0004', 605000.00, '11', '   1', 'OPERADOR', '2026-07-20 12:50:00'),
(2026, 7, 6, 'CO', 1, '2026-07-24 00:00:00', '5.1.01.01', 'D', 1800000.00, 'Alimentos del Plata S.A.', ' FCC', '0004', '00026140', 'A', 'P0001', 2178000.00, NULL, '   1', 'OPERADOR', '2026-07-24 09:05:00'),
(2026, 7, 6, 'CO', 2, '2026-07-24 00:00:00', '1.1.04.01', 'D', 378000.00,  'Alimentos del Plata S.A.', ' FCC', '0004', '00026140', 'A', 'P0001', 2178000.00, NULL, '   1', 'OPERADOR', '2026-07-24 09:05:00'),
(2026, 7, 6, 'CO', 3, '2026-07-24 00:00:00', '2.1.01.01', 'H', 2178000.00, 'Alimentos del Plata S.A.', ' FCC', '0004', '00026140', 'A', 'P0001', 2178000.00, NULL, '   1', 'OPERADOR', '2026-07-24 09:05:00');

INSERT INTO MV_ASIENTOS (PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], TIPO_REG, SECUENCIA, FECHA,
    CUENTA, [DEBE-HABER], Importe, Detalle, ESRESUMEN, UNEGOCIO, Usuario, FECHAHORA_GRABACION) VALUES
(2026, 7, 2, '', 1, '2026-07-15 00:00:00', '5.1.01.01', 'D', 3000000.00, 'Resumen subdiario de compras 01/07/2026 al 15/07/2026', 1, '   1', 'ADMIN', '2026-07-16 08:30:00'),
(2026, 7, 2, '', 2, '2026-07-15 00:00:00', '5.1.01.03', 'D', 850000.00,  'Resumen subdiario de compras 01/07/2026 al 15/07/2026', 1, '   1', 'ADMIN', '2026-07-16 08:30:00'),
(2026, 7, 2, '', 3, '2026-07-15 00:00:00', '5.1.01.04', 'D', 420000.00,  'Resumen subdiario de compras 01/07/2026 al 15/07/2026', 1, '   1', 'ADMIN', '2026-07-16 08:30:00'),
(2026, 7, 2, '', 4, '2026-07-15 00:00:00', '1.1.04.01', 'D', 854700.00,  'Resumen subdiario de compras 01/07/2026 al 15/07/2026', 1, '   1', 'ADMIN', '2026-07-16 08:30:00'),
(2026, 7, 2, '', 5, '2026-07-15 00:00:00', '1.1.04.07', 'D', 90000.00,   'Resumen subdiario de compras 01/07/2026 al 15/07/2026', 1, '   1', 'ADMIN', '2026-07-16 08:30:00'),
(2026, 7, 2, '', 6, '2026-07-15 00:00:00', '1.1.04.12', 'D', 60000.00,   'Resumen subdiario de compras 01/07/2026 al 15/07/2026', 1, '   1', 'ADMIN', '2026-07-16 08:30:00'),
(2026, 7, 2, '', 7, '2026-07-15 00:00:00', '2.1.01.01', 'H', 4566500.00, 'Resumen subdiario de compras 01/07/2026 al 15/07/2026', 1, '   1', 'ADMIN', '2026-07-16 08:30:00'),
(2026, 7, 2, '', 8, '2026-07-15 00:00:00', '2.1.01.06', 'H', 508200.00,  'Resumen subdiario de compras 01/07/2026 al 15/07/2026', 1, '   1', 'ADMIN', '2026-07-16 08:30:00'),
(2026, 7, 2, '', 9, '2026-07-15 00:00:00', '5.1.01.06', 'H', 200000.00,  'Resumen subdiario de compras 01/07/2026 al 15/07/2026', 1, '   1', 'ADMIN', '2026-07-16 08:30:00'),
(2026, 7, 3, '', 1, '2026-07-31 00:00:00', '5.3.02.01', 'D', 500000.00,  'Resumen subdiario de compras 16/07/2026 al 31/07/2026', 1, '   1', 'ADMIN', '2026-07-31 18:00:00'),
(2026, 7, 3, '', 2, '2026-07-31 00:00:00', '5.1.01.01', 'D', 1800000.00, 'Resumen subdiario de compras 16/07/2026 al 31/07/2026', 1, '   1', 'ADMIN', '2026-07-31 18:00:00'),
(2026, 7, 3, '', 3, '2026-07-31 00:00:00', '1.1.04.01', 'D', 483000.00,  'Resumen subdiario de compras 16/07/2026 al 31/07/2026', 1, '   1', 'ADMIN', '2026-07-31 18:00:00'),
(2026, 7, 3, '', 4, '2026-07-31 00:00:00', '2.1.01.01', 'H', 2753000.00, 'Resumen subdiario de compras 16/07/2026 al 31/07/2026', 1, '   1', 'ADMIN', '2026-07-31 18:00:00'),
(2026, 7, 3, '', 5, '2026-07-31 00:00:00', '2.1.04.13', 'H', 30000.00,   'Resumen subdiario de compras 16/07/2026 al 31/07/2026', 1, '   1', 'ADMIN', '2026-07-31 18:00:00'),
(2026, 7, 4, '', 1, '2026-07-31 00:00:00', '2.1.01.01', 'D', 2753000.00, 'Contrasiento del resumen de compras 16/07/2026 al 31/07/2026', 1, '   1', 'ADMIN', '2026-07-31 18:20:00'),
(2026, 7, 4, '', 2, '2026-07-31 00:00:00', '2.1.04.13', 'D', 30000.00,   'Contrasiento del resumen de compras 16/07/2026 al 31/07/2026', 1, '   1', 'ADMIN', '2026-07-31 18:20:00'),
(2026, 7, 4, '', 3, '2026-07-31 00:00:00', '5.3.02.01', 'H', 500000.00,  'Contrasiento del resumen de compras 16/07/2026 al 31/07/2026', 1, '   1', 'ADMIN', '2026-07-31 18:20:00'),
(2026, 7, 4, '', 4, '2026-07-31 00:00:00', '5.1.01.01', 'H', 1800000.00, 'Contrasiento del resumen de compras 16/07/2026 al 31/07/2026', 1, '   1', 'ADMIN', '2026-07-31 18:20:00'),
(2026, 7, 4, '', 5, '2026-07-31 00:00:00', '1.1.04.01', 'H', 483000.00,  'Contrasiento del resumen de compras 16/07/2026 al 31/07/2026', 1, '   1', 'ADMIN', '2026-07-31 18:20:00');

INSERT INTO MV_CONTROL_AS_RES (ID, SUBDIARIO, PERIODO, FECHA_DESDE, Fecha_Hasta, Anulado) VALUES
(1, 'CO', 2026, '2026-07-01 00:00:00', '2026-07-15 00:00:00', 0),
(2, 'CO', 2026, '2026-07-16 00:00:00', '2026-07-31 00:00:00', 1);

INSERT INTO MA_BIENES_novedades (CODIGO, ID, Fecha, Descripcion, Importe) VALUES
(5, 1, '2026-07-14 00:00:00', 'Ampliación de memoria de las notebooks', 480000.00);

-- Daily totals again, with the lines above; a summary entry restates lines of
-- its journal already counted, so summary lines are left out.
DELETE FROM AC_CUENTASDIARIO;
INSERT INTO AC_CUENTASDIARIO (CUENTA, FECHA, UNEGOCIO, DEBE, HABER)
SELECT CUENTA, FECHA, COALESCE(UNEGOCIO, ''),
       SUM(CASE WHEN [DEBE-HABER] = 'D' THEN Importe ELSE 0 END),
       SUM(CASE WHEN [DEBE-HABER] = 'H' THEN Importe ELSE 0 END)
  FROM MV_ASIENTOS WHERE ESRESUMEN = 0 GROUP BY CUENTA, FECHA, COALESCE(UNEGOCIO, '');

DELETE FROM AC_CUENTASDIARIO_CCOSTO;
INSERT INTO AC_CUENTASDIARIO_CCOSTO (CUENTA, CCOSTO, FECHA, UNEGOCIO, DEBE, HABER)
SELECT CUENTA, CCOSTO, FECHA, COALESCE(UNEGOCIO, ''),
       SUM(CASE WHEN [DEBE-HABER] = 'D' THEN Importe ELSE 0 END),
       SUM(CASE WHEN [DEBE-HABER] = 'H' THEN Importe ELSE 0 END)
  FROM MV_ASIENTOS WHERE CCOSTO IS NOT NULL AND ESRESUMEN = 0
 GROUP BY CUENTA, CCOSTO, FECHA, COALESCE(UNEGOCIO, '');

------------------------------------------------------------------------------
-- Lookup demo: deeper trees and more articles to try the lookups with
-- (tools/consulta).
------------------------------------------------------------------------------

-- A third level of families, and a family without a parent of its own prefix:
-- there is no '04', so '0401' hangs from '03', the largest shorter code below it.
INSERT INTO V_TA_FAMILIAS (IdFamilia, Descripcion, Confidencial) VALUES
('010101', 'Aceites comestibles', 0),
('010102', 'Mayonesas y aderezos', 0),
('0401',   'Perfumería e higiene personal', 0);

INSERT INTO MA_POSICIONES (IDPOSICION, Descripcion) VALUES
('0901',       'Café, incluso tostado o descafeinado'),
('0901.21',    'Café tostado sin descafeinar'),
('0901.21.00', 'Café tostado sin descafeinar, en grano o molido'),
('1701',       'Azúcar de caña o de remolacha'),
('3401',       'Jabón y preparaciones tensoactivas para lavar');

INSERT INTO TA_CCOSTO (CODIGO, Descripcion) VALUES
('121', 'Soporte técnico'),
('211', 'Ventas mayoristas interior');

-- Articles for every stock colour: Jabón has no reorder point, Azúcar is over
-- it, Café under it, Té at it and Champú has no stock at all.
INSERT INTO V_MA_ARTICULOS (IDARTICULO, Descripcion, IdFamilia, IdUnidad, PUNTOPEDIDO, SUSPENDIDO, TasaIva,
                            PRECIO1, PRECIO2, PRECIO3, PRECIO4) VALUES
('                     1030', 'Café molido 500 g',             '0103', 'UN', 50,  0, 21,   4200.00,  4990.00,  4750.00,  5150.00),
('                     1031', 'Azúcar común 1 kg',             '0103', 'UN', 100, 0, 21,   1100.00,  1350.00,  1290.00,  1390.00),
('                     1032', 'Té en saquitos x 25',           '0103', 'UN', 30,  0, 21,    950.00,  1150.00,  1090.00,  1190.00),
('                     3010', 'Jabón en polvo 800 g',          '0301', 'UN', 0,   0, 21,   2300.00,  2790.00,  2650.00,  2890.00),
('                     4001', 'Champú de manzanilla 400 ml',   '0401', 'UN', 20,  0, 21,   1850.00,  2250.00,  2150.00,  2350.00);

INSERT INTO S_MA_STOCK (IDARTICULO, IdDeposito, Stock) VALUES
('                     1030', '1', 20),
('                     1031', '1', 300), ('                     1031', '2', 100),
('                     1032', '1', 18),  ('                     1032', '3', 12),
('                     3010', '1', 35);

INSERT INTO V_MA_PRECIOS (IDLISTA, TipoLista, IDARTICULO, Precio)
SELECT '1', 'V', IDARTICULO, PRECIO1 FROM V_MA_ARTICULOS WHERE IDARTICULO IN
       ('                     1030', '                     1031', '                     1032', '                     3010', '                     4001')
UNION ALL
SELECT '2', 'V', IDARTICULO, PRECIO2 FROM V_MA_ARTICULOS WHERE IDARTICULO IN
       ('                     1030', '                     1031', '                     1032', '                     3010', '                     4001');
