"""Each module's documentation describes the parameters its action plugin takes."""

import os

import pytest
from ansible.plugins.loader import fragment_loader
from ansible.utils.plugin_docs import get_docstring

from ansible_collections.pellmora.terminal.plugins.plugin_utils.target import COMMON_SPEC

_MODULES = os.path.join(os.path.dirname(__file__), os.pardir, os.pardir, "plugins", "modules")


def _spec_of(options):
    """Name -> (type, default, elements, suboptions) of documented or coded options."""
    return dict((name, (o.get("type", "str"), o.get("default"), o.get("elements"), _spec_of(o.get("suboptions") or o.get("options") or {})))
                for name, o in options.items())


@pytest.mark.parametrize("module", ["options", "options_info", "restart"])
def test_documented_options_are_the_ones_taken(module):
    plugin = __import__("ansible_collections.pellmora.terminal.plugins.action." + module, fromlist=["ActionModule"])
    doc = get_docstring(os.path.join(_MODULES, module + ".py"), fragment_loader, collection_name="pellmora.terminal")[0]
    coded = dict(COMMON_SPEC)
    coded.update(plugin.ActionModule.SPEC)
    assert _spec_of(doc["options"]) == _spec_of(coded)
