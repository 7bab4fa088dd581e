"""Checking option names and values before anything runs, and the option
lines the cli reads on its standard input."""

from ansible.errors import AnsibleActionFail

from ansible_collections.pellmora.terminal.plugins.plugin_utils.secrets import is_secret

# Characters an option line cannot hold: they would end it or cut it.
_LINE_BREAKERS = (("\r", "a carriage return"), ("\n", "a line feed"), ("\0", "a NUL byte"))


def _breaker(text):
    for char, what in _LINE_BREAKERS:
        if char in text:
            return what
    return None


def check_name(name):
    """Refuses a name that cannot stand in an option line (messages name
    the option, never a value)."""
    if not isinstance(name, str) or not name:
        raise AnsibleActionFail("option name %r is not a non-empty string" % (name,))
    if "=" in name:
        raise AnsibleActionFail("option name %r holds \"=\", which would end the name in an option line" % name)
    if name.startswith("#"):
        raise AnsibleActionFail("option name %r starts with \"#\", which makes an option line a comment" % name)
    what = _breaker(name)
    if what:
        raise AnsibleActionFail("option name %r holds %s, which an option line cannot hold" % (name, what))


def _text(name, value):
    # bool is an int in Python, but True is no value a terminal takes.
    if isinstance(value, bool) or not isinstance(value, (str, int)):
        raise AnsibleActionFail("the value of option %s is a %s; give it as a string (quote it) or an integer"
                                % (name, "null" if value is None else type(value).__name__))
    text = str(value)
    what = _breaker(text)
    if what:
        raise AnsibleActionFail("the value of option %s holds %s, which an option line cannot hold" % (name, what))
    return text


def option_lines(options):
    """The NAME=VALUE lines of an options dict, and the secret values among them."""
    if not isinstance(options, dict) or not options:
        raise AnsibleActionFail("options is empty: give at least one option")
    lines = []
    secrets = set()
    for name, value in options.items():
        check_name(name)
        text = _text(name, value)
        if is_secret(name):
            secrets.add(text)
        lines.append("%s=%s\n" % (name, text))
    return "".join(lines), secrets
