// What the program keeps for the whole process.
#include "ContextoPrograma.h"

#include "data/frmAcceso.h"
#include "platform/ado/Constantes.h"
#include "platform/base/ErrorEjecucion.h"
#include "platform/ui/Interaccion.h"

namespace programa {

namespace {

// Close is attempted only on a connection that is not already closed, and any runtime error it
// throws is swallowed so the destructor that calls this never throws; the open flag is cleared
// either way.
void cerrar(data::DB_Dll& db) {
    try {
        if (db.gCnn.State() != ado::adStateClosed) db.gCnn.Close();
    } catch (const base::ErrorEjecucion&) {
    }
    db.gOpenFlag = false;
}

}  // namespace

// Each install call returns the state it replaces, and the initializers keep those to put back
// later; datos_, sesion_, replicacion_ and espera_ are declared before these fields, so they
// already exist when their addresses are installed.
ContextoPrograma::ContextoPrograma(ui::Interaccion* interaccion)
    : datosAnteriores_(data::instalarEstadoDatos(&datos_)),
      sesionAnterior_(sesion::instalarEstadoSesion(&sesion_)),
      replicacionAnterior_(ModGruposEmp::instalarEstadoReplicacion(&replicacion_)),
      esperaAnterior_(ado::establecerEsperaBloqueo(&espera_)),
      conInteraccion_(interaccion != nullptr) {
    // The seam is swapped only when one is given; with null, the current seam stays and the
    // destructor leaves it alone too.
    if (conInteraccion_) interaccionAnterior_ = ui::establecerInteraccion(interaccion);
}

ContextoPrograma::~ContextoPrograma() {
    // Connections close while their layers still reach this state.
    cerrar(replicacion_.destino);
    // A point of sale's connection closes after the target's and before the kept target
    // connections and the company's.
    cerrar(sesion_.remota);
    datos_.guardadas.cerrarTodas();
    if (datos_.compartido) cerrar(*datos_.compartido);
    // Only once every connection is closed are the previous states put back.
    ModGruposEmp::instalarEstadoReplicacion(replicacionAnterior_);
    sesion::instalarEstadoSesion(sesionAnterior_);
    data::instalarEstadoDatos(datosAnteriores_);
    ado::establecerEsperaBloqueo(esperaAnterior_);
    if (conInteraccion_) ui::establecerInteraccion(interaccionAnterior_);
}

// Only data, session and replication are switched; the lock wait and the interaction seam stay as
// they are.
ContextoPrograma::EnUso::EnUso(ContextoPrograma& contexto)
    : datos_(data::instalarEstadoDatos(&contexto.datos_)),
      sesion_(sesion::instalarEstadoSesion(&contexto.sesion_)),
      replicacion_(ModGruposEmp::instalarEstadoReplicacion(&contexto.replicacion_)) {}

ContextoPrograma::EnUso::~EnUso() {
    ModGruposEmp::instalarEstadoReplicacion(replicacion_);
    sesion::instalarEstadoSesion(sesion_);
    data::instalarEstadoDatos(datos_);
}

// The dialog is stored in this context's own data state, so it answers only while that state is
// installed.
void ContextoPrograma::instalarDialogoAcceso() { datos_.pedidoAcceso = &data::frmAcceso::pedir; }

}  // namespace programa
