# The remote feature's firewall rule (a separate addition to the Windows
# installer): installing lets scoreboard.exe take connections on private
# networks, uninstalling removes the rule. One documented command each:
#   netsh advfirewall firewall add rule name="Scoreboard remote" dir=in
#         action=allow program="<install dir>\scoreboard.exe" enable=yes profile=private
#   netsh advfirewall firewall delete rule name="Scoreboard remote"
# Wine's netsh has no firewall part, so the rule is not tried here; the
# installer goes on whatever netsh answers. The quotes are escaped twice:
# CPack writes these values into its configuration file as they are.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS
    "ExecWait 'netsh advfirewall firewall add rule name=\\\"Scoreboard remote\\\" dir=in action=allow program=\\\"$INSTDIR\\\\scoreboard.exe\\\" enable=yes profile=private'")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
    "ExecWait 'netsh advfirewall firewall delete rule name=\\\"Scoreboard remote\\\"'")
