#pragma once

#include <cstdint>
#include <vector>

class ALayerTabelle;

// What the layer and storey tables need of the parameters and views of the program,
// which sit above the model: the layer parameters of the current document
// (ids 5001 to 7000 of kind layer or menu layer), their change callback and
// the refresh of their controls, and the real-time view's scene and redraw.
// The owner of the parameter registry installs its implementation; the base
// class stands in until then: no layer parameters, nothing to refresh.
class LayerHost {
 public:
  virtual ~LayerHost() = default;
  // Ids of the layer parameters (kind 14 or 22) among 5001 .. 7000.
  virtual std::vector<int32_t> LayerParameterIds() { return {}; }
  virtual int32_t GetLayerParameter(int32_t /*id*/) { return 0; }
  virtual void SetLayerParameter(int32_t /*id*/, int32_t /*value*/) {}
  // The layer parameter's change callback (LayerParamChanged).
  virtual void LayerParameterChanged(int32_t /*id*/) {}
  // RefreshLayerParameters.
  virtual void RefreshLayerParameters() {}
  // The used-layer visitor over the drawing: sets the used bits (5, 6) of
  // the layers that elements lie on. The base runs the walk installed with
  // SetUsedLayerWalk (none: nothing).
  virtual void MarkUsedLayers(ALayerTabelle& table);
  // Switches the elements of the layers that went off and came on (their
  // stored layer numbers complemented or plain again) and records both walks
  // as one undo step with code 2000. The base runs the walk installed with
  // SetLayerSwitchWalk (none: nothing).
  virtual void SwitchLayerElements(ALayerTabelle& table, const std::vector<int32_t>& wentOff,
                                   const std::vector<int32_t>& cameOn);
  // Ogl3D::ClearScene and, in display mode 4, the redraw command 1017.
  virtual void ClearScene() {}
  virtual void RedrawActiveView() {}

  // Used by the storey part of drawing files: integer parameters by id
  // (FindParameter, Parameter::GetInt and SetInt), SetZParamMode, and the
  // kernel's current view kind with its 40 view parameters (GETANSPAR).
  virtual int32_t GetParameterInt(int32_t /*id*/) { return 0; }
  virtual void SetParameterInt(int32_t /*id*/, int32_t /*value*/) {}
  virtual void SetZParamMode(int32_t /*flag*/) {}
  virtual void CurrentViewParameters(int32_t& kind, double parameters[40]) {
    kind = 0;
    for (int i = 0; i < 40; ++i) parameters[i] = 0.0;
  }
};

// The installed host; never null.
LayerHost& GetLayerHost();
// Installs a host (null: the default); returns the previous one.
LayerHost* SetLayerHost(LayerHost* host);
// The used-layer walk of the display visitors, which sit above the model.
void SetUsedLayerWalk(void (*walk)(ALayerTabelle& table));
using LayerSwitchWalk = void (*)(ALayerTabelle& table, const std::vector<int32_t>& wentOff,
                                 const std::vector<int32_t>& cameOn);
void SetLayerSwitchWalk(LayerSwitchWalk walk);
