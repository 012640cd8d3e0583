"""The drawings, one module per scene; importing them fills registry.DRAWERS."""
