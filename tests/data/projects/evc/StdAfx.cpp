// stdafx
