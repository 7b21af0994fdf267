// What the program keeps for the whole process, in one object that main() builds and
// installs. Each layer reaches its part by the name the suite's code uses:
//   data          DB_Dll::compartido() (the company, gCnn), ConexionesGuardadas::compartidas()
//                 (target connections kept open), the confidentiality source and the
//                 login dialog (data::EstadoDatos);
//   session       sesion::valores(), the lookup settings and their change hook,
//                 sesion::baseRemota() (a point of sale) (sesion::EstadoSesion);
//   replication   ModGruposEmp::DBDestino() (a target) and the memory kept between calls
//                 (ModGruposEmp::EstadoReplicacion);
//   seams         the interaction seam (ui::establecerInteraccion), given by the caller, and
//                 the window of a wait for another session's lock (ado::establecerEsperaBloqueo).
// The engines (ado::registrarMotor) and the utility library's objects stay process-wide.
// Tools and tests that build no context use each layer's own state.
#pragma once

#include "data/EsperaConVentana.h"
#include "data/EstadoDatos.h"
#include "replication/EstadoReplicacion.h"
#include "session/EstadoSesion.h"

namespace ui {
class Interaccion;
}

namespace programa {

class ContextoPrograma {
public:
    // Installs a fresh state of every layer and, when given, the interaction seam (the
    // caller keeps it alive); the destructor closes the connections and puts back what
    // was installed before.
    explicit ContextoPrograma(ui::Interaccion* interaccion = nullptr);
    ~ContextoPrograma();
    ContextoPrograma(const ContextoPrograma&) = delete;
    ContextoPrograma& operator=(const ContextoPrograma&) = delete;

    // The login dialog (frmAcceso) the data layer asks for connection parameters with.
    void instalarDialogoAcceso();

    // Puts this context's state in use until the guard goes, and then what was in use
    // before: two program contexts in one process, as two users in one test.
    class EnUso {
    public:
        explicit EnUso(ContextoPrograma& contexto);
        ~EnUso();
        EnUso(const EnUso&) = delete;
        EnUso& operator=(const EnUso&) = delete;

    private:
        data::EstadoDatos* datos_;
        sesion::EstadoSesion* sesion_;
        ModGruposEmp::EstadoReplicacion* replicacion_;
    };

private:
    data::EstadoDatos datos_;
    sesion::EstadoSesion sesion_;
    ModGruposEmp::EstadoReplicacion replicacion_;
    data::EsperaConVentana espera_;
    data::EstadoDatos* datosAnteriores_ = nullptr;
    sesion::EstadoSesion* sesionAnterior_ = nullptr;
    ModGruposEmp::EstadoReplicacion* replicacionAnterior_ = nullptr;
    ado::EsperaBloqueo* esperaAnterior_ = nullptr;
    ui::Interaccion* interaccionAnterior_ = nullptr;
    bool conInteraccion_ = false;
};

}  // namespace programa
