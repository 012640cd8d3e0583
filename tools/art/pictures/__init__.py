"""The drawings, one module per scene; importing them fills registry.DRAWERS."""
from . import backgrounds, common, menus, pizza, stage1, stage2, stage3, stage4, stage5  # noqa
