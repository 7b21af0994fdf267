// What the program keeps for the whole process.
#include "ContextoPrograma.h"

#include "data/DB_Dll.h"
#include "data/PedidoAcceso.h"
#include "data/frmAcceso.h"
#include "platform/ado/Constantes.h"
#include "platform/base/ErrorEjecucion.h"
#include "platform/ui/Interaccion.h"
#include "replication/MemoriaReplicacion.h"
#include "replication/ModGruposEmp.h"
#include "session/AjustesConsultas.h"
#include "session/PuntosVenta.h"
#include "session/Sesion.h"

namespace programa {

namespace {

void cerrar(data::DB_Dll& db) {
    try {
        if (db.gCnn.State() != ado::adStateClosed) db.gCnn.Close();
    } catch (const base::ErrorEjecucion&) {
    }
    db.gOpenFlag = false;
}

}  // namespace

void instalar(ui::Interaccion* interaccion) {
    ui::establecerInteraccion(interaccion);
    data::establecerPedidoAcceso(&data::frmAcceso::pedir);
}

void reiniciar() {
    cerrar(ModGruposEmp::DBDestino());
    cerrar(sesion::baseRemota());
    // The company's DB_Dll anew, and the kept target connections closed with it.
    data::DB_Dll::reiniciarCompartido();
    ModGruposEmp::MemoriaReplicacion::compartida().olvidar();
    sesion::reiniciarValores();
    // The hook first: forgetting the settings is nobody's news.
    sesion::alCambiarAjustesConsultas({});
    sesion::establecerAjustesConsultas({});
    data::DB_Dll::establecerConfidencialidad({});
}

}  // namespace programa
